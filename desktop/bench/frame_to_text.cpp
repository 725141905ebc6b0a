// One 720p MJPEG camera frame to its QR texts, as the camera worker handles it, beside its floor:
// libjpeg-turbo's decompression of the same frame plus ZXing's QR reading of its grey picture,
// each called directly. The figure is value_ms over floor_ms, at most 1.3.
#define ZX_USE_UTF8

#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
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

/// The camera worker's path: the frame made grey, then its codes read.
std::vector<std::string> scanner_path(kelto_lib::hardware::camera::GreyConverter& converter,
                                      kelto_lib::hardware::camera::GreyImage& grey,
                                      const kelto_lib::platform::FrameView& view) {
    if (!converter.convert(view, grey)) return {};
    return kelto_lib::hardware::decode_qr(grey.width, grey.height, grey.pixels);
}

/// The libraries alone: libjpeg-turbo decompressing the frame, ZXing reading a grey picture made beforehand.
struct Floor {
    std::unique_ptr<void, int (*)(tjhandle)> decoder{tjInitDecompress(), tjDestroy};
    std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(std::size_t{width} * height * 3);
    ZXing::DecodeHints hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode);

    std::vector<std::string> run(const std::vector<std::uint8_t>& jpeg,
                                 const kelto_lib::hardware::camera::GreyImage& grey) {
        if (tjDecompress2(decoder.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgb.data(),
                          width, 0, height, TJPF_RGB, 0) != 0)
            return {};
        benchmark::DoNotOptimize(rgb.data());
        std::vector<std::string> texts;
        for (const auto& result :
             ZXing::ReadBarcodes({grey.pixels.data(), width, height, ZXing::ImageFormat::Lum}, hints))
            texts.push_back(result.text());
        return texts;
    }
};

double median(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

/// Both paths in turn on every iteration, so that the machine's load weighs on each alike. The
/// time is the scanner's path; the counters give the medians of both in milliseconds.
void frame_to_text(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto& jpeg = frame().jpeg;
    const kelto_lib::platform::FrameView view{FrameFormat::mjpeg, width, height, {{{jpeg, 0}}}};
    kelto_lib::hardware::camera::GreyConverter converter;
    kelto_lib::hardware::camera::GreyImage grey;
    (void)converter.convert(view, grey);
    const auto picture = grey;
    Floor floor;
    std::vector<double> values;
    std::vector<double> floors;
    for (auto _ : state) {
        const auto started = Clock::now();
        auto texts = scanner_path(converter, grey, view);
        const auto between = Clock::now();
        auto floor_texts = floor.run(jpeg, picture);
        const auto ended = Clock::now();
        if (texts != std::vector<std::string>{card} || floor_texts != texts)
            return state.SkipWithError("the card was not read");
        const std::chrono::duration<double> value = between - started;
        state.SetIterationTime(value.count());
        values.push_back(value.count() * 1000);
        floors.push_back(std::chrono::duration<double, std::milli>(ended - between).count());
    }
    state.counters["value_ms"] = median(values);
    state.counters["floor_ms"] = median(floors);
    state.counters["ratio"] = median(values) / median(floors);
}

}  // namespace

BENCHMARK(frame_to_text)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK_MAIN();
