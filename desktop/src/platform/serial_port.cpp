/*
 * Lists USB serial ports through udev and reads from a port through a descriptor that its
 * SerialPort owns. A node from list_usb_serial_ports can go to SerialPort::open, and the port it
 * gives is then read in repeated calls. Opening goes in order: look up the path, open it, lock it,
 * set the line. Once the descriptor is in a SerialPort, an early return closes it and so drops the
 * lock. Reads do their waiting in poll, not in the read call itself.
 */
#include "platform/serial_port.hpp"

#include <fcntl.h>
#include <libudev.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>

namespace kelto_lib::platform {

namespace {

// One deleter for the three udev types; the overload picks the matching unref.
struct UdevRelease {
    void operator()(udev* handle) const { udev_unref(handle); }
    void operator()(udev_enumerate* handle) const { udev_enumerate_unref(handle); }
    void operator()(udev_device* handle) const { udev_device_unref(handle); }
};

template <class T>
using UdevHandle = std::unique_ptr<T, UdevRelease>;

std::optional<std::string> attribute(udev_device* device, const char* name) {
    const char* value = udev_device_get_sysattr_value(device, name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// Sysfs writes these ids as bare hex digits: "0403" gives 0x0403, or 1027. A missing or unreadable
// attribute gives 0.
std::uint16_t hex_attribute(udev_device* device, const char* name) {
    auto text = attribute(device, name);
    std::uint16_t value = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), value, 16);
    return value;
}

speed_t speed_constant(std::uint32_t baud_rate) {
    switch (baud_rate) {
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        // A rate without a case of its own, such as 4800, runs the port at 115200.
        default:
            return B115200;
    }
}

std::string error_text(int error) {
    return std::strerror(error);
}

}  // namespace

std::vector<UsbSerialPortInfo> list_usb_serial_ports() {
    // libudev keeps process-wide caches that it fills without atomics: one listing at a time.
    static std::mutex listing;
    std::lock_guard lock(listing);
    std::vector<UsbSerialPortInfo> ports;
    UdevHandle<udev> context(udev_new());
    if (!context) return ports;
    UdevHandle<udev_enumerate> enumeration(udev_enumerate_new(context.get()));
    if (!enumeration || udev_enumerate_add_match_subsystem(enumeration.get(), "tty") < 0 ||
        udev_enumerate_scan_devices(enumeration.get()) < 0)
        return ports;
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
        UdevHandle<udev_device> tty(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        if (!tty) continue;
        const char* node = udev_device_get_devnode(tty.get());
        // The parent belongs to the child: it is released with it.
        udev_device* usb = udev_device_get_parent_with_subsystem_devtype(tty.get(), "usb", "usb_device");
        // Virtual consoles and on-board ports have no USB parent and are passed over.
        if (!node || !usb) continue;
        ports.push_back({node, hex_attribute(usb, "idVendor"), hex_attribute(usb, "idProduct"),
                         attribute(usb, "product"), attribute(usb, "manufacturer"),
                         attribute(usb, "serial")});
    }
    return ports;
}

std::variant<SerialPort, SerialOpenFailure> SerialPort::open(const std::string& path,
                                                             std::uint32_t baud_rate) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return SerialOpenFailure{true, error_text(errno)};
    // O_NONBLOCK keeps the open from waiting for a carrier and later reads from blocking; O_NOCTTY
    // keeps the port from becoming the process's controlling terminal.
    int descriptor = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        int error = errno;
        // The device can vanish between the stat and the open, so these codes also count as
        // missing.
        bool missing = error == ENOENT || error == ENODEV || error == ENXIO;
        return SerialOpenFailure{missing, error_text(error)};
    }
    SerialPort port(descriptor);
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        // The text for EWOULDBLOCK would speak of a temporary shortage; EBUSY says that the port
        // is in use.
        return SerialOpenFailure{false, error == EWOULDBLOCK ? error_text(EBUSY) : error_text(error)};
    }
    termios settings{};
    if (::tcgetattr(descriptor, &settings) != 0) return SerialOpenFailure{false, error_text(errno)};
    // Raw 8N1 without flow control. HUPCL stays as the port has it, and with it the DTR line.
    const tcflag_t hang_up = settings.c_cflag & HUPCL;
    ::cfmakeraw(&settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    settings.c_cflag |= CS8 | CLOCAL | CREAD | hang_up;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // With both at zero, a read returns at once with what has arrived, even nothing; poll does the
    // waiting.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    const speed_t speed = speed_constant(baud_rate);
    if (::cfsetispeed(&settings, speed) != 0 || ::cfsetospeed(&settings, speed) != 0 ||
        ::tcsetattr(descriptor, TCSANOW, &settings) != 0)
        return SerialOpenFailure{false, error_text(errno)};
    return port;
}

SerialPort::SerialPort(SerialPort&& other) noexcept : m_descriptor(other.m_descriptor) {
    // Only one object may own the descriptor; -1 tells this one's destructor to leave it alone.
    other.m_descriptor = -1;
}

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept {
    if (this != &other) {
        if (m_descriptor >= 0) ::close(m_descriptor);
        m_descriptor = other.m_descriptor;
        other.m_descriptor = -1;
    }
    return *this;
}

SerialPort::~SerialPort() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

SerialRead SerialPort::read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    pollfd waiting{m_descriptor, POLLIN, 0};
    int ready = ::poll(&waiting, 1, static_cast<int>(timeout.count()));
    if (ready < 0) {
        // An interrupted wait counts as a timeout, so this outcome can come before the full time
        // has passed.
        if (errno == EINTR) return {SerialRead::Outcome::timed_out, 0, {}};
        return {SerialRead::Outcome::failed, 0, error_text(errno)};
    }
    if (ready == 0) return {SerialRead::Outcome::timed_out, 0, {}};
    if (waiting.revents & POLLNVAL) return {SerialRead::Outcome::failed, 0, error_text(EBADF)};
    // Bytes that arrived before a hang-up are read first; the hang-up shows on the next read.
    ssize_t count = ::read(m_descriptor, buffer.data(), buffer.size());
    if (count > 0) return {SerialRead::Outcome::bytes, static_cast<std::size_t>(count), {}};
    if (count < 0 && errno != EAGAIN && errno != EINTR)
        return {SerialRead::Outcome::failed, 0, error_text(errno)};
    // No bytes are left and the line is gone. Without this, poll would report the port ready at
    // once each time and the caller would spin on empty reads.
    if (waiting.revents & (POLLHUP | POLLERR)) return {SerialRead::Outcome::failed, 0, error_text(EIO)};
    // Woken with nothing to read: the outcome is bytes with a count of 0, so callers must look at
    // the count.
    return {SerialRead::Outcome::bytes, 0, {}};
}

}  // namespace kelto_lib::platform
