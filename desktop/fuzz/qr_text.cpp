// What a QR code can carry: any text, drawn as one or two codes in a picture, read back by the
// QR reader, passed through the repeat memory and announced as a scan.

#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "hardware/camera/repeat_filter.hpp"
#include "hardware/qr/decode_qr.hpp"
#include "hardware/qr/scan_event.hpp"
#include "support/qr_frames.hpp"

namespace {

using namespace kelto_lib;

bool printable_ascii(const std::string& text) {
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::string> shown;
    shown.push_back(input.ConsumeRandomLengthString(120));
    if (input.ConsumeBool()) shown.push_back(input.ConsumeRandomLengthString(120));
    const auto pause = std::chrono::milliseconds(input.ConsumeIntegralInRange<int>(0, 6000));

    auto picture = kelto_test::blank_picture(320, 160);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        try {
            kelto_test::draw_qr(picture, shown[i], static_cast<std::uint32_t>(i * 160), 0, 2);
        } catch (const std::exception&) {
            return 0;  // a text that makes no code
        }
    }
    const auto texts = hardware::decode_qr(picture.width, picture.height, picture.pixels);
    for (const auto& text : texts) {
        if (text.empty()) std::abort();
    }
    // A code of plain text reads back as it was written.
    if (shown.size() == 1 && !shown[0].empty() && printable_ascii(shown[0]) &&
        (texts.size() != 1 || texts[0] != shown[0]))
        std::abort();

    hardware::camera::RepeatFilter repeats;
    hardware::camera::RepeatFilter::Instant now{};
    for (int frame = 0; frame < 2; ++frame, now += pause) {
        for (const auto& text : texts) {
            if (!repeats.admit(text, now)) continue;
            // The scan goes to the page as JSON text: any bytes must make a valid one.
            (void)hardware::to_json(hardware::ScanEvent{text, 0}).dump();
        }
    }
    return 0;
}
