#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hid_device.hpp"
#include "platform/serial_port.hpp"
#include "shell/json.hpp"

namespace kelto_lib::hardware::usb_scanner {

enum class UsbTransport { serial, hid };

/// One entry of the page's scanner list.
struct UsbScannerDevice {
    std::string id;
    UsbTransport transport = UsbTransport::serial;
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
    std::string name;
    std::optional<std::string> manufacturer;
    std::optional<std::string> serial;
    bool is_keyboard = false;
    bool likely_scanner = false;
    bool needs_permission = false;

    bool operator==(const UsbScannerDevice&) const = default;
};

Json to_json(const UsbScannerDevice& device);
Json to_json(const std::vector<UsbScannerDevice>& devices);

inline constexpr std::string_view serial_id_prefix = "serial:";
inline constexpr std::string_view unnamed_hid_device = "Unnamed HID device";

/// True when `text` (UTF-8) has a character that is not Unicode white space.
bool has_visible_character(std::string_view text);

/// "hid:", vendor and product as four lower-case hex digits, then the serial number or "-".
std::string hid_id(std::uint16_t vendor_id, std::uint16_t product_id,
                   const std::optional<std::string>& serial);

UsbScannerDevice serial_device_record(const platform::UsbSerialPortInfo& port);
UsbScannerDevice hid_device_record(const platform::HidDeviceInfo& info);
bool is_keyboard_interface(const platform::HidDeviceInfo& info);

/// Adds one interface's record to the HID records: a second interface of a listed device
/// only adds its keyboard and scanner marks, and a name where the first had none.
void merge_hid_record(std::vector<UsbScannerDevice>& records, UsbScannerDevice record);

/// Likely scanners first, then by name byte by byte; equal names keep their order.
void sort_hid_records(std::vector<UsbScannerDevice>& records);

/// The serial records followed by the merged and sorted HID records.
std::vector<UsbScannerDevice> device_list(std::vector<UsbScannerDevice> serial_records,
                                          const std::vector<platform::HidDeviceInfo>& hid_infos);

const UsbScannerDevice* first_likely_scanner(const std::vector<UsbScannerDevice>& devices);
const UsbScannerDevice* find_usb_device(const std::vector<UsbScannerDevice>& devices, std::string_view id);

}  // namespace kelto_lib::hardware::usb_scanner
