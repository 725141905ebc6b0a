#include "hardware/usb_scanner/usb_scanner_devices.hpp"

#include "platform/hid_device.hpp"
#include "platform/serial_port.hpp"

namespace kelto_lib::hardware::usb_scanner {

std::vector<UsbScannerDevice> serial_device_records() {
    std::vector<UsbScannerDevice> records;
    for (const auto& port : platform::list_usb_serial_ports()) records.push_back(serial_device_record(port));
    return records;
}

std::vector<UsbScannerDevice> usb_scanner_devices() {
    auto hid_infos = platform::enumerate_hid_devices();
    return device_list(serial_device_records(),
                       hid_infos ? *hid_infos : std::vector<platform::HidDeviceInfo>{});
}

}  // namespace kelto_lib::hardware::usb_scanner
