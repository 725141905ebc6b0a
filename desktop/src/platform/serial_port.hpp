#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kelto_lib::platform {

/// A tty whose device sits under a USB device, with that device's descriptor strings as the
/// system reports them (bytes, not checked as UTF-8).
struct UsbSerialPortInfo {
    std::string port_name;  // the device node, e.g. /dev/ttyUSB0
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
    std::optional<std::string> product;
    std::optional<std::string> manufacturer;
    std::optional<std::string> serial_number;
};

/// The USB serial ports in udev's order; none when udev cannot be asked.
std::vector<UsbSerialPortInfo> list_usb_serial_ports();

struct SerialOpenFailure {
    /// The port is not there (or its path cannot be looked at): an unplugged scanner.
    bool device_missing = false;
    std::string text;
};

struct SerialRead {
    enum class Outcome { bytes, timed_out, failed };
    Outcome outcome = Outcome::timed_out;
    std::size_t count = 0;
    std::string error;
};

/// An open serial port: raw 8N1, no flow control, the DTR line as the port had it, and an
/// exclusive advisory lock so that two listeners never read the same port.
class SerialPort {
public:
    static std::variant<SerialPort, SerialOpenFailure> open(const std::string& path, std::uint32_t baud_rate);

    SerialPort(SerialPort&& other) noexcept;
    SerialPort& operator=(SerialPort&& other) noexcept;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort();

    /// Waits up to `timeout` for bytes and reads what is there, at most `buffer.size()`.
    /// An unplugged device is a failure, never an endless run of empty reads.
    SerialRead read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout);

private:
    explicit SerialPort(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor = -1;
};

}  // namespace kelto_lib::platform
