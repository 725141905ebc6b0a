#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/app.hpp"
#include "shell/clock.hpp"
#include "shell/guarded.hpp"
#include "shell/json.hpp"

namespace kelto_lib::hardware::fingerprint {

enum class FingerprintState { unsupported, disconnected, ready, capturing, driverMissing, error };

/// The name a reader goes by once it is open or busy.
inline constexpr const char* reader_name = "ZKFinger reader";

struct FingerprintStatus {
    FingerprintState state = FingerprintState::disconnected;
    std::optional<std::string> device_name;
    std::uint32_t device_count = 0;
    std::optional<std::string> error;
    EpochMillis checked_at = 0;

    bool operator==(const FingerprintStatus&) const = default;
};

std::string_view state_word(FingerprintState state);
Json to_json(const FingerprintStatus& status);

/// The statuses the reader can be in, stamped `now`.
FingerprintStatus busy_status(EpochMillis now);
FingerprintStatus ready_status(std::uint32_t count, std::optional<std::string> device_name, EpochMillis now);
FingerprintStatus disconnected_status(EpochMillis now);
/// `driverMissing` for "driver-missing", `error` for any other code.
FingerprintStatus failed_status(const std::string& code, EpochMillis now);

/// The managed record: the last published status, empty until the first publication.
struct Fingerprint {
    Guarded<std::optional<FingerprintStatus>> status;
};

/// Stores a copy of `status` in `record` (skipped when the record is poisoned), then broadcasts
/// it as "hardware://fingerprint-status".
void publish_fingerprint_status(const shell::App& app, Fingerprint& record, const FingerprintStatus& status);

}  // namespace kelto_lib::hardware::fingerprint
