#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelto_test {

/// The far end of a serial port: a pseudo-terminal whose other side the code under test opens
/// as `port_name()`. What is written here arrives there as the scanner's bytes.
class SerialLine {
public:
    /// A pseudo-terminal of its own, in raw mode.
    static SerialLine open_pty();
    /// The controlling end that a umockdev test bed holds and closes itself.
    static SerialLine borrow(int controller);

    SerialLine(SerialLine&& other) noexcept;
    SerialLine& operator=(SerialLine&&) = delete;
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;
    ~SerialLine();

    const std::string& port_name() const { return m_port_name; }
    void write(std::string_view bytes) const;
    /// The rate that the reading side has set, as a number (0 when unknown).
    std::uint32_t baud_rate() const;
    /// Pulls the plug: the reading side sees the device go away.
    void unplug();
    /// Waits until the reading side has taken every byte written, or `limit_ms` passes.
    bool wait_drained(int limit_ms = 2000) const;

private:
    SerialLine(int controller, bool owned);
    int m_controller = -1;
    int m_watcher = -1;  // the reading side opened too, only to see what is pending
    bool m_owned = false;
    std::string m_port_name;
};

}  // namespace kelto_test
