/*
 * Plays the device end of a serial port through a pseudo-terminal, either opened here or borrowed
 * by descriptor. Bytes written to the controlling end reach whoever opens the named port, while a
 * second, read-only descriptor on that port shows whether bytes are still waiting. The owned flag
 * decides whether the destructor closes the controlling end; the watcher is closed in either case.
 */
#include "support/serial_line.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace kelto_test {

namespace {

void make_raw(int descriptor) {
    termios settings{};
    if (::tcgetattr(descriptor, &settings) != 0) return;
    ::cfmakeraw(&settings);
    ::tcsetattr(descriptor, TCSANOW, &settings);
}

}  // namespace

SerialLine::SerialLine(int controller, bool owned) : m_controller(controller), m_owned(owned) {
    char name[128] = {};
    if (::ptsname_r(m_controller, name, sizeof name) != 0)
        throw std::runtime_error("no pseudo-terminal name");
    m_port_name = name;
    // O_NOCTTY keeps the port from becoming the test process's controlling terminal, and
    // O_NONBLOCK keeps the open from waiting.
    m_watcher = ::open(name, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // The reading side's termios show through the controlling end of a pseudo-terminal: raw,
    // so that bytes written before the reader opens arrive untouched and are not echoed.
    make_raw(m_controller);
}

SerialLine SerialLine::open_pty() {
    int controller = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller < 0 || ::grantpt(controller) != 0 || ::unlockpt(controller) != 0)
        throw std::runtime_error("no pseudo-terminal");
    return SerialLine(controller, true);
}

SerialLine SerialLine::borrow(int controller) {
    if (controller < 0) throw std::runtime_error("the test bed has no such device");
    return SerialLine(controller, false);
}

SerialLine::SerialLine(SerialLine&& other) noexcept
    : m_controller(other.m_controller),
      m_watcher(other.m_watcher),
      m_owned(other.m_owned),
      m_port_name(std::move(other.m_port_name)) {
    // With both descriptors at -1, the moved-from object's destructor closes nothing that now
    // belongs to this one.
    other.m_controller = -1;
    other.m_watcher = -1;
}

SerialLine::~SerialLine() {
    if (m_watcher >= 0) ::close(m_watcher);
    if (m_owned && m_controller >= 0) ::close(m_controller);
}

// A write may take only part of the bytes: if 4 of 10 go through, the loop carries on with the
// other 6. A full buffer is retried after a millisecond, with no overall limit, so this blocks
// until the reading side makes room.
void SerialLine::write(std::string_view bytes) const {
    while (!bytes.empty()) {
        ssize_t written = ::write(m_controller, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            throw std::runtime_error("the serial line is gone");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Both ends share one set of terminal settings, so the speed set on the port is readable from
// here. Rates outside the list also give 0.
std::uint32_t SerialLine::baud_rate() const {
    termios settings{};
    if (::tcgetattr(m_controller, &settings) != 0) return 0;
    switch (::cfgetispeed(&settings)) {
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        default:
            return 0;
    }
}

void SerialLine::unplug() {
    if (m_watcher >= 0) ::close(m_watcher);
    m_watcher = -1;
    // Put /dev/null in the descriptor's place: the pseudo-terminal closes, and a test bed that
    // closes the number later closes nothing of anyone else's.
    int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    ::dup2(null, m_controller);
    ::close(null);
}

// Polling with a zero timeout only peeks, so the bytes stay there for the real reader. After
// unplug the watcher is -1, which poll skips, so the line counts as drained at once. A limit of
// zero gives false without looking.
bool SerialLine::wait_drained(int limit_ms) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < until) {
        pollfd pending{m_watcher, POLLIN, 0};
        if (::poll(&pending, 1, 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

}  // namespace kelto_test
