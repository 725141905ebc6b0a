#pragma once

#include <chrono>
#include <cstdint>

namespace kelto_lib {

/// Milliseconds since the Unix epoch. The platform's stamps are unsigned 128-bit; every value
/// this side of the year 500 million fits 64 bits, and JSON writes both as the same plain number.
using EpochMillis = std::uint64_t;

/// Whole seconds × 1000 plus the sub-second nanoseconds ÷ 1,000,000; 0 before the epoch.
inline EpochMillis to_epoch_millis(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    auto since = when.time_since_epoch();
    if (since < system_clock::duration::zero()) return 0;
    auto whole = duration_cast<seconds>(since);
    auto nanos = duration_cast<nanoseconds>(since - whole);
    return static_cast<EpochMillis>(whole.count()) * 1000u +
           static_cast<EpochMillis>(nanos.count()) / 1'000'000u;
}

inline EpochMillis unix_millis() {
    return to_epoch_millis(std::chrono::system_clock::now());
}

}  // namespace kelto_lib
