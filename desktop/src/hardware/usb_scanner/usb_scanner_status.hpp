#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/clock.hpp"
#include "shell/json.hpp"

namespace kelto_lib::hardware::usb_scanner {

enum class UsbScannerState { idle, listening, disconnected, denied, error };

std::string_view to_string(UsbScannerState state);

/// What the page sees of the USB scanner: stored in the managed record, broadcast as
/// "hardware://usb-scanner-status" and replied by the commands.
struct UsbScannerStatus {
    UsbScannerState state = UsbScannerState::idle;
    std::optional<std::string> device_id;
    std::optional<std::string> device_name;
    bool exclusive = false;
    std::optional<std::uint32_t> baud_rate;
    std::optional<std::string> error;
    EpochMillis checked_at = 0;

    bool operator==(const UsbScannerStatus&) const = default;
};

Json to_json(const UsbScannerStatus& status);

/// No listener runs: every optional field empty.
UsbScannerStatus idle_status(EpochMillis now);

/// A failure before the device was opened: no name, not exclusive, no rate.
UsbScannerStatus usb_failure_status(std::string device_id, UsbScannerState state, std::string error,
                                    EpochMillis now);

}  // namespace kelto_lib::hardware::usb_scanner
