#pragma once

#include <string>

#include "shell/clock.hpp"
#include "shell/json.hpp"

namespace kelto_lib::hardware {

/// One card text read by the camera or a USB scanner: the payload of "hardware://qr-scan".
struct ScanEvent {
    std::string raw;
    EpochMillis at = 0;
};

inline constexpr const char* qr_scan_event = "hardware://qr-scan";

/// {raw, at}. Bytes that are not UTF-8 become U+FFFD, since JSON cannot carry them.
Json to_json(const ScanEvent& event);

}  // namespace kelto_lib::hardware
