// One 720p MJPEG camera frame to its QR texts, as the camera worker handles it, beside its floor:
// libjpeg-turbo's decompression of the same frame plus ZXing's QR reading of its grey picture,
// each called directly. The figure is frame_to_text over frame_to_text_floor, at most 1.3.
#define ZX_USE_UTF8

#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <memory>
#include <string>
#include <vector>

#include "hardware/camera/grey_image.hpp"
#include "hardware/qr/decode_qr.hpp"
#include "support/qr_frames.hpp"

namespace {

using kelto_lib::platform::FrameFormat;

constexpr std::uint32_t width = 1280;
constexpr std::uint32_t height = 720;
const std::string card = "vudivodu://QRScanner?cardKey=7f3a9c2e-5b1d-4e8a-9c6f-2d4b8e1a7c3f";

/// A card held at arm's length, a little off centre, as the camera sends it.
struct Frame {
    kelto_test::Picture picture;
    std::vector<std::uint8_t> jpeg;
};

const Frame& frame() {
    static const Frame made = [] {
        auto picture = kelto_test::blank_picture(width, height);
        kelto_test::draw_qr(picture, card, 500, 180, 5);
        auto jpeg = kelto_test::encode_frame(picture, FrameFormat::mjpeg);
        return Frame{std::move(picture), std::move(jpeg)};
    }();
    return made;
}

void frame_to_text(benchmark::State& state) {
    const auto& jpeg = frame().jpeg;
    kelto_lib::hardware::camera::GreyConverter converter;
    kelto_lib::hardware::camera::GreyImage grey;
    const kelto_lib::platform::FrameView view{FrameFormat::mjpeg, width, height, {{{jpeg, 0}}}};
    for (auto _ : state) {
        if (!converter.convert(view, grey)) return state.SkipWithError("the frame did not convert");
        auto texts = kelto_lib::hardware::decode_qr(grey.width, grey.height, grey.pixels);
        if (texts.size() != 1 || texts.front() != card) return state.SkipWithError("the card was not read");
        benchmark::DoNotOptimize(texts);
    }
}

void frame_to_text_floor(benchmark::State& state) {
    const auto& jpeg = frame().jpeg;
    std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    std::vector<std::uint8_t> rgb(std::size_t{width} * height * 3);
    // The grey picture the frame holds, made once: the floor is the two libraries' own work.
    kelto_lib::hardware::camera::GreyConverter converter;
    kelto_lib::hardware::camera::GreyImage grey;
    (void)converter.convert({FrameFormat::mjpeg, width, height, {{{jpeg, 0}}}}, grey);
    const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode);
    for (auto _ : state) {
        if (tjDecompress2(decoder.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgb.data(),
                          width, 0, height, TJPF_RGB, 0) != 0)
            return state.SkipWithError("libjpeg-turbo failed");
        benchmark::DoNotOptimize(rgb.data());
        auto results =
            ZXing::ReadBarcodes({grey.pixels.data(), width, height, ZXing::ImageFormat::Lum}, hints);
        if (results.size() != 1 || results.front().text() != card)
            return state.SkipWithError("ZXing missed the card");
        benchmark::DoNotOptimize(results);
    }
}

}  // namespace

BENCHMARK(frame_to_text)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(frame_to_text_floor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
