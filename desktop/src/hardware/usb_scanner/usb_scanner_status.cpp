#include "hardware/usb_scanner/usb_scanner_status.hpp"

namespace kelto_lib::hardware::usb_scanner {

namespace {

template <class T>
Json or_null(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

std::string_view to_string(UsbScannerState state) {
    switch (state) {
        case UsbScannerState::idle:
            return "idle";
        case UsbScannerState::listening:
            return "listening";
        case UsbScannerState::disconnected:
            return "disconnected";
        case UsbScannerState::denied:
            return "denied";
        case UsbScannerState::error:
            return "error";
    }
    return "error";
}

Json to_json(const UsbScannerStatus& status) {
    return Json{{"state", to_string(status.state)},
                {"deviceId", or_null(status.device_id)},
                {"deviceName", or_null(status.device_name)},
                {"exclusive", status.exclusive},
                {"baudRate", or_null(status.baud_rate)},
                {"error", or_null(status.error)},
                {"checkedAt", status.checked_at}};
}

UsbScannerStatus idle_status(EpochMillis now) {
    UsbScannerStatus status;
    status.checked_at = now;
    return status;
}

UsbScannerStatus usb_failure_status(std::string device_id, UsbScannerState state, std::string error,
                                    EpochMillis now) {
    UsbScannerStatus status;
    status.state = state;
    status.device_id = std::move(device_id);
    status.error = std::move(error);
    status.checked_at = now;
    return status;
}

}  // namespace kelto_lib::hardware::usb_scanner
