#include "hardware/usb_scanner/usb_scanner_device.hpp"

#include <algorithm>
#include <array>

#include "shell/utf8.hpp"

namespace kelto_lib::hardware::usb_scanner {

namespace {

constexpr std::uint16_t apple_vendor_id = 0x05AC;

bool is_white_space(char32_t code) {
    return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 || code == 0x1680 ||
           (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 || code == 0x202F ||
           code == 0x205F || code == 0x3000;
}

/// The code point of the well-formed sequence of `length` bytes at `at`.
char32_t decode(std::string_view text, std::size_t at, std::size_t length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1) return lead;
    char32_t code = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return code;
}

/// Device strings are bytes from the system: repaired so that they can always be written as JSON.
std::optional<std::string> valid_text(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return shell::to_valid_utf8(*text);
}

Json or_null(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

}  // namespace

Json to_json(const UsbScannerDevice& device) {
    return Json{{"id", device.id},
                {"transport", device.transport == UsbTransport::serial ? "serial" : "hid"},
                {"vendorId", device.vendor_id},
                {"productId", device.product_id},
                {"name", device.name},
                {"manufacturer", or_null(device.manufacturer)},
                {"serial", or_null(device.serial)},
                {"isKeyboard", device.is_keyboard},
                {"likelyScanner", device.likely_scanner},
                {"needsPermission", device.needs_permission}};
}

Json to_json(const std::vector<UsbScannerDevice>& devices) {
    Json list = Json::array();
    for (const auto& device : devices) list.push_back(to_json(device));
    return list;
}

bool has_visible_character(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t skip = 0;
        std::size_t length = shell::utf8_sequence_length(text, at, &skip);
        if (length == 0) return true;  // an ill-formed byte shows as U+FFFD
        if (!is_white_space(decode(text, at, length))) return true;
        at += length;
    }
    return false;
}

std::string hid_id(std::uint16_t vendor_id, std::uint16_t product_id,
                   const std::optional<std::string>& serial) {
    static constexpr std::array<char, 16> digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                    '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string id = "hid:";
    for (std::uint16_t value : {vendor_id, product_id}) {
        for (int shift = 12; shift >= 0; shift -= 4) id += digits[(value >> shift) & 0xF];
        id += ':';
    }
    id += serial ? *serial : "-";
    return id;
}

UsbScannerDevice serial_device_record(const platform::UsbSerialPortInfo& port) {
    UsbScannerDevice record;
    auto port_name = shell::to_valid_utf8(port.port_name);
    record.id = std::string(serial_id_prefix) + port_name;
    record.transport = UsbTransport::serial;
    record.vendor_id = port.vendor_id;
    record.product_id = port.product_id;
    auto product = valid_text(port.product);
    record.name = product && has_visible_character(*product) ? *product : port_name;
    record.manufacturer = valid_text(port.manufacturer);
    record.serial = valid_text(port.serial_number);
    record.likely_scanner = true;
    return record;
}

bool is_keyboard_interface(const platform::HidDeviceInfo& info) {
    return info.usage_page == 1 && info.usage == 6;
}

UsbScannerDevice hid_device_record(const platform::HidDeviceInfo& info) {
    UsbScannerDevice record;
    record.id = hid_id(info.vendor_id, info.product_id, info.serial_number);
    record.transport = UsbTransport::hid;
    record.vendor_id = info.vendor_id;
    record.product_id = info.product_id;
    record.name = info.product && has_visible_character(*info.product) ? *info.product
                                                                       : std::string(unnamed_hid_device);
    record.manufacturer = info.manufacturer;
    record.serial = info.serial_number;
    record.is_keyboard = is_keyboard_interface(info);
    record.likely_scanner = record.is_keyboard && info.vendor_id != apple_vendor_id;
    return record;
}

void merge_hid_record(std::vector<UsbScannerDevice>& records, UsbScannerDevice record) {
    auto listed = std::find_if(records.begin(), records.end(),
                               [&](const UsbScannerDevice& candidate) { return candidate.id == record.id; });
    if (listed == records.end()) {
        records.push_back(std::move(record));
        return;
    }
    listed->is_keyboard = listed->is_keyboard || record.is_keyboard;
    listed->likely_scanner = listed->likely_scanner || record.likely_scanner;
    if (listed->name == unnamed_hid_device) listed->name = std::move(record.name);
}

void sort_hid_records(std::vector<UsbScannerDevice>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const UsbScannerDevice& a, const UsbScannerDevice& b) {
                         if (a.likely_scanner != b.likely_scanner) return a.likely_scanner;
                         return a.name.compare(b.name) < 0;
                     });
}

std::vector<UsbScannerDevice> device_list(std::vector<UsbScannerDevice> serial_records,
                                          const std::vector<platform::HidDeviceInfo>& hid_infos) {
    std::vector<UsbScannerDevice> hid_records;
    for (const auto& info : hid_infos) merge_hid_record(hid_records, hid_device_record(info));
    sort_hid_records(hid_records);
    serial_records.insert(serial_records.end(), std::make_move_iterator(hid_records.begin()),
                          std::make_move_iterator(hid_records.end()));
    return serial_records;
}

const UsbScannerDevice* first_likely_scanner(const std::vector<UsbScannerDevice>& devices) {
    auto found = std::find_if(devices.begin(), devices.end(),
                              [](const UsbScannerDevice& device) { return device.likely_scanner; });
    return found == devices.end() ? nullptr : &*found;
}

const UsbScannerDevice* find_usb_device(const std::vector<UsbScannerDevice>& devices, std::string_view id) {
    auto found = std::find_if(devices.begin(), devices.end(),
                              [&](const UsbScannerDevice& device) { return device.id == id; });
    return found == devices.end() ? nullptr : &*found;
}

}  // namespace kelto_lib::hardware::usb_scanner
