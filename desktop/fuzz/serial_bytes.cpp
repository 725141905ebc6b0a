// What a serial scanner sends: reads of any size at any pace, through the rate trial and the
// framer as the listener drives them.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hardware/usb_scanner/serial_framer.hpp"
#include "reads.hpp"
#include "shell/utf8.hpp"

namespace {

using namespace kelto_lib::hardware::usb_scanner;

void check(const std::string& text) {
    if (text.size() < min_text_bytes || text.size() > max_text_bytes) std::abort();
    if (kelto_lib::shell::first_invalid_utf8(text) != std::string::npos) std::abort();
    for (const char c : text)
        if (c == '\0' || c == '\n' || c == '\r') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    SerialFramer framer;
    RateTrial trial;
    kelto_fuzz::for_each_read(
        input, 256,
        [&](std::span<const std::uint8_t> bytes, Instant now) {
            (void)trial.feed(bytes);
            for (const auto& text : framer.feed(bytes, now)) check(text);
            if (framer.pending_bytes() > max_text_bytes || trial.sample_bytes() > 8 + 256) std::abort();
        },
        [&](Instant now) {
            if (auto text = framer.flush_if_idle(now)) check(*text);
        });
    return 0;
}
