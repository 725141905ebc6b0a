#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "hardware/usb_scanner/serial_framer.hpp"

namespace kelto_fuzz {

/// Cuts the input into a scanner's reads, as a listener receives them: each at some time after
/// the one before, of up to `longest` bytes. An empty read is a read that timed out.
template <class OnBytes, class OnTimeout>
void for_each_read(FuzzedDataProvider& input, std::size_t longest, OnBytes on_bytes, OnTimeout on_timeout) {
    kelto_lib::hardware::usb_scanner::Instant now{};
    while (input.remaining_bytes() > 0) {
        now += std::chrono::milliseconds(input.ConsumeIntegralInRange<int>(0, 1000));
        const auto bytes =
            input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, longest));
        if (bytes.empty())
            on_timeout(now);
        else
            on_bytes(std::span<const std::uint8_t>(bytes), now);
    }
}

}  // namespace kelto_fuzz
