// What a scanner in keyboard mode sends: input reports of any length, at any pace.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hardware/usb_scanner/keyboard_decoder.hpp"
#include "reads.hpp"

namespace {

using namespace kelto_lib::hardware::usb_scanner;

/// A finished text holds only what the key table types: printable ASCII.
void check(const std::string& text) {
    if (text.size() < min_text_bytes || text.size() > max_text_bytes) std::abort();
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    KeyboardDecoder decoder;
    kelto_fuzz::for_each_read(
        input, 64,
        [&](std::span<const std::uint8_t> read, Instant now) {
            for (const auto& text : decoder.feed(read, now)) check(text);
            if (decoder.pending_characters() > max_text_bytes) std::abort();
        },
        [&](Instant now) {
            if (auto text = decoder.flush_if_idle(now)) check(*text);
        });
    return 0;
}
