#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/result.hpp"

struct hid_device_;

namespace kelto_lib::platform {

/// One HID interface as hidapi enumerates it, its texts in UTF-8.
struct HidDeviceInfo {
    std::string path;
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
    std::optional<std::string> serial_number;
    std::optional<std::string> manufacturer;
    std::optional<std::string> product;
    std::uint16_t usage_page = 0;
    std::uint16_t usage = 0;
};

/// Starts hidapi and lists every HID interface in its order; fails with hidapi's text when it
/// cannot start.
Expected<std::vector<HidDeviceInfo>> enumerate_hid_devices();

struct HidRead {
    enum class Outcome { report, timed_out, failed };
    Outcome outcome = Outcome::timed_out;
    std::size_t count = 0;
    std::string error;
};

/// An open HID interface, closed when this goes.
class HidDevice {
public:
    /// Fails with hidapi's text, which names the system's reason.
    static Expected<HidDevice> open(const std::string& path);

    HidDevice(HidDevice&&) noexcept = default;
    HidDevice& operator=(HidDevice&&) noexcept = default;
    ~HidDevice() = default;

    /// Reads one input report into `buffer`, waiting at most `timeout`.
    HidRead read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout);

private:
    struct Close {
        void operator()(hid_device_* device) const;
    };
    explicit HidDevice(hid_device_* device) : m_device(device) {}
    std::unique_ptr<hid_device_, Close> m_device;
};

}  // namespace kelto_lib::platform
