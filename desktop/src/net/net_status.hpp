#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/clock.hpp"
#include "shell/json.hpp"

namespace kelto_lib::net {

/// The verdict of one connectivity probe: the reply of `net_probe` and the payload of "net://status".
struct NetStatus {
    bool online = false;
    bool api_reachable = false;
    std::string endpoint;
    EpochMillis checked_at = 0;
    std::optional<std::uint64_t> latency_ms;  // null when the API did not answer
    std::optional<std::string> error;         // the API request's error text, when it failed
};

/// The page's form: {online, apiReachable, endpoint, checkedAt, latencyMs, error}, all present.
Json to_json(const NetStatus& status);

}  // namespace kelto_lib::net
