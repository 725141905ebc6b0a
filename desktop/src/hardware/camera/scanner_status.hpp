#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/clock.hpp"
#include "shell/json.hpp"

namespace kelto_lib::hardware::camera {

/// Where the camera scanner stands. `denied` is for platforms that refuse camera access; Linux
/// never produces it.
enum class ScannerState { idle, starting, running, denied, error };

/// The reply of the scanner commands and the payload of "hardware://scanner-status".
struct ScannerStatus {
    ScannerState state = ScannerState::idle;
    std::optional<std::uint32_t> device_index;
    std::optional<std::string> device_name;
    std::optional<std::string> error;
    EpochMillis checked_at = 0;

    bool operator==(const ScannerStatus&) const = default;
};

inline constexpr const char* scanner_status_event = "hardware://scanner-status";

/// {state, deviceIndex, deviceName, error, checkedAt}, every key present.
Json to_json(const ScannerStatus& status);

ScannerStatus idle_status(EpochMillis now);
ScannerStatus starting_status(std::uint32_t index, EpochMillis now);
ScannerStatus running_status(std::uint32_t index, std::string name, EpochMillis now);
ScannerStatus error_status(std::uint32_t index, std::optional<std::string> name, std::string error,
                           EpochMillis now);

/// One camera as `qr_scanner_devices` lists it.
struct CameraDevice {
    std::uint32_t index = 0;
    std::string name;
    std::string description;
};

/// {index, name, description}.
Json to_json(const CameraDevice& device);

}  // namespace kelto_lib::hardware::camera
