#include "hardware/fingerprint/fingerprint_status.hpp"

#include <utility>

namespace kelto_lib::hardware::fingerprint {

std::string_view state_word(FingerprintState state) {
    switch (state) {
        case FingerprintState::unsupported:
            return "unsupported";
        case FingerprintState::disconnected:
            return "disconnected";
        case FingerprintState::ready:
            return "ready";
        case FingerprintState::capturing:
            return "capturing";
        case FingerprintState::driverMissing:
            return "driverMissing";
        case FingerprintState::error:
            return "error";
    }
    return "error";
}

Json to_json(const FingerprintStatus& status) {
    auto text_or_null = [](const std::optional<std::string>& text) {
        return text ? Json(*text) : Json(nullptr);
    };
    return Json{{"state", state_word(status.state)},
                {"deviceName", text_or_null(status.device_name)},
                {"deviceCount", status.device_count},
                {"error", text_or_null(status.error)},
                {"checkedAt", status.checked_at}};
}

FingerprintStatus busy_status(EpochMillis now) {
    return ready_status(1, reader_name, now);
}

FingerprintStatus ready_status(std::uint32_t count, std::optional<std::string> device_name, EpochMillis now) {
    return {FingerprintState::ready, std::move(device_name), count, std::nullopt, now};
}

FingerprintStatus disconnected_status(EpochMillis now) {
    return {FingerprintState::disconnected, std::nullopt, 0, std::nullopt, now};
}

FingerprintStatus failed_status(const std::string& code, EpochMillis now) {
    auto state = code == "driver-missing" ? FingerprintState::driverMissing : FingerprintState::error;
    return {state, std::nullopt, 0, code, now};
}

void publish_fingerprint_status(const shell::App& app, Fingerprint& record, const FingerprintStatus& status) {
    // A poisoned record is not written; the page still hears the news.
    (void)record.status.with([&](std::optional<FingerprintStatus>& stored) { stored = status; });
    app.emit("hardware://fingerprint-status", to_json(status));
}

}  // namespace kelto_lib::hardware::fingerprint
