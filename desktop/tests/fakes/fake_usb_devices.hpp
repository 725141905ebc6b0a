#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/serial_line.hpp"

namespace kelto_test {

/// A USB serial adapter as udev shows it: a tty under a USB device.
struct FakeSerialPortSetup {
    std::string tty = "ttyUSB0";
    std::uint16_t vendor_id = 0x1a86;
    std::uint16_t product_id = 0x7523;
    std::optional<std::string> product = "USB Serial";
    std::optional<std::string> manufacturer = "QinHeng";
    std::optional<std::string> serial_number;
};

/// A USB HID interface: a boot keyboard, or a vendor-defined interface of the same device.
struct FakeHidSetup {
    std::string hidraw = "hidraw0";
    std::uint16_t vendor_id = 0x1a2b;
    std::uint16_t product_id = 0x0003;
    std::string name = "Acme Barcode Scanner";
    /// HID_UNIQ: empty means that the device reports no serial number.
    std::string serial_number;
    bool keyboard = true;
};

class FakeHidDevice;

/// A umockdev test bed: fake devices that libudev, termios and hidapi see as real ones. The
/// process must run under the umockdev preload (umockdev-wrapper); other processes started
/// under it with this bed's UMOCKDEV_DIR see the same devices.
class UsbTestBed {
public:
    UsbTestBed();
    ~UsbTestBed();
    UsbTestBed(const UsbTestBed&) = delete;
    UsbTestBed& operator=(const UsbTestBed&) = delete;

    static bool preloaded();
    std::string root_dir() const;

    /// The serial port's far end; its `port_name()` is the pseudo-terminal, not /dev/ttyUSB0.
    SerialLine add_serial_port(const FakeSerialPortSetup& setup);
    /// Plugs the serial port added as `tty` back in after its line was unplugged: the same device
    /// at the same path, on a new line.
    SerialLine replug_serial_port(const std::string& tty);
    FakeHidDevice add_hid_device(const FakeHidSetup& setup);

    struct Bed;

private:
    std::unique_ptr<Bed> m_bed;
};

/// The typing end of a fake HID keyboard.
class FakeHidDevice {
public:
    explicit FakeHidDevice(SerialLine line);

    /// Sends one input report and lets the reader take it before the next.
    void send_report(const std::array<std::uint8_t, 8>& report);
    /// Types `text` key by key as a scanner does (Shift for capitals and symbols), then Enter.
    void type(std::string_view text, bool enter = true);
    /// Takes every right to the device node away, or gives them back. Root keeps them anyway
    /// unless the opening thread has dropped its override of file rights.
    void lock_node(bool locked);
    void unplug() { m_line.unplug(); }

private:
    SerialLine m_line;
};

}  // namespace kelto_test
