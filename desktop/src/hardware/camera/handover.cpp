/*
 * Each wait sleeps on a condition variable until its flag or report is set or the deadline passes,
 * and rechecks that state under the mutex, so a signal sent before the wait is not missed.
 */
#include "hardware/camera/handover.hpp"

namespace kelto_lib::hardware::camera {

void StartChannel::send(StartReport report) {
    std::lock_guard lock(m_mutex);
    if (m_report) return;
    m_report = std::move(report);
    m_changed.notify_all();
}

void StartChannel::close() {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_changed.notify_all();
}

std::optional<StartReport> StartChannel::wait_until(Deadline deadline) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_until(lock, deadline, [&] { return m_report.has_value() || m_closed; });
    // A report sent before the close is still returned.
    return m_report;
}

bool Turns::take_until(Deadline deadline) {
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait_until(lock, deadline, [&] { return !m_taken; })) return false;
    m_taken = true;
    return true;
}

void Turns::give_back() {
    std::lock_guard lock(m_mutex);
    m_taken = false;
    // Waking one waiter is enough, as only one can take the turn.
    m_changed.notify_one();
}

void CameraRelease::mark() {
    std::lock_guard lock(m_mutex);
    // Stays set, so later waits return at once.
    m_released = true;
    m_changed.notify_all();
}

bool CameraRelease::wait_until(Deadline deadline) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_until(lock, deadline, [&] { return m_released; });
}

}  // namespace kelto_lib::hardware::camera
