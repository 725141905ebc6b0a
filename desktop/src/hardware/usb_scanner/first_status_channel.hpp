#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "hardware/usb_scanner/usb_scanner_status.hpp"

namespace kelto_lib::hardware::usb_scanner {

namespace detail {
struct FirstStatusState {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<UsbScannerStatus> status;
    bool closed = false;
};
}  // namespace detail

/// The listener's end of the start channel. It holds one status, so sending never blocks,
/// even when the start command has stopped waiting. Letting go of it closes the channel.
class FirstStatusSender {
public:
    explicit FirstStatusSender(std::shared_ptr<detail::FirstStatusState> state) : m_state(std::move(state)) {}
    FirstStatusSender(FirstStatusSender&&) noexcept = default;
    FirstStatusSender& operator=(FirstStatusSender&&) noexcept = default;
    FirstStatusSender(const FirstStatusSender&) = delete;
    FirstStatusSender& operator=(const FirstStatusSender&) = delete;
    ~FirstStatusSender() { close(); }

    /// Only the first status is kept.
    void send(const UsbScannerStatus& status) {
        if (!m_state) return;
        std::lock_guard lock(m_state->mutex);
        if (!m_state->status) m_state->status = status;
        m_state->changed.notify_all();
    }

    void close() {
        if (!m_state) return;
        {
            std::lock_guard lock(m_state->mutex);
            m_state->closed = true;
        }
        m_state->changed.notify_all();
        m_state.reset();
    }

private:
    std::shared_ptr<detail::FirstStatusState> m_state;
};

class FirstStatusReceiver {
public:
    explicit FirstStatusReceiver(std::shared_ptr<detail::FirstStatusState> state)
        : m_state(std::move(state)) {}

    /// The status sent, or nothing when `limit` passes or the sender goes without sending.
    std::optional<UsbScannerStatus> receive_for(std::chrono::milliseconds limit) {
        std::unique_lock lock(m_state->mutex);
        m_state->changed.wait_for(lock, limit, [&] { return m_state->status || m_state->closed; });
        return m_state->status;
    }

private:
    std::shared_ptr<detail::FirstStatusState> m_state;
};

inline std::pair<FirstStatusSender, FirstStatusReceiver> first_status_channel() {
    auto state = std::make_shared<detail::FirstStatusState>();
    return {FirstStatusSender(state), FirstStatusReceiver(state)};
}

}  // namespace kelto_lib::hardware::usb_scanner
