#include "hardware/camera/scanner_status.hpp"

#include <utility>

namespace kelto_lib::hardware::camera {

namespace {

const char* state_word(ScannerState state) {
    switch (state) {
        case ScannerState::idle:
            return "idle";
        case ScannerState::starting:
            return "starting";
        case ScannerState::running:
            return "running";
        case ScannerState::denied:
            return "denied";
        case ScannerState::error:
            return "error";
    }
    return "error";
}

template <class T>
Json or_null(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

Json to_json(const ScannerStatus& status) {
    Json json = Json::object();
    json["state"] = state_word(status.state);
    json["deviceIndex"] = or_null(status.device_index);
    json["deviceName"] = or_null(status.device_name);
    json["error"] = or_null(status.error);
    json["checkedAt"] = status.checked_at;
    return json;
}

ScannerStatus idle_status(EpochMillis now) {
    return ScannerStatus{ScannerState::idle, std::nullopt, std::nullopt, std::nullopt, now};
}

ScannerStatus starting_status(std::uint32_t index, EpochMillis now) {
    return ScannerStatus{ScannerState::starting, index, std::nullopt, std::nullopt, now};
}

ScannerStatus running_status(std::uint32_t index, std::string name, EpochMillis now) {
    return ScannerStatus{ScannerState::running, index, std::move(name), std::nullopt, now};
}

ScannerStatus error_status(std::uint32_t index, std::optional<std::string> name, std::string error,
                           EpochMillis now) {
    return ScannerStatus{ScannerState::error, index, std::move(name), std::move(error), now};
}

Json to_json(const CameraDevice& device) {
    Json json = Json::object();
    json["index"] = device.index;
    json["name"] = device.name;
    json["description"] = device.description;
    return json;
}

}  // namespace kelto_lib::hardware::camera
