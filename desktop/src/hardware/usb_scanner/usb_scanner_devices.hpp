#pragma once

#include <vector>

#include "hardware/usb_scanner/usb_scanner_device.hpp"

namespace kelto_lib::hardware::usb_scanner {

/// The records of the USB serial ports attached now; none when the system cannot be asked.
std::vector<UsbScannerDevice> serial_device_records();

/// Every attached scanner candidate: USB serial ports, then HID interfaces merged per device.
/// Never fails: a source that cannot be asked adds nothing.
std::vector<UsbScannerDevice> usb_scanner_devices();

}  // namespace kelto_lib::hardware::usb_scanner
