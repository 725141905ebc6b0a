// A camera frame as GStreamer hands it over: any format, stated size, row stride and bytes, the
// JPEG picture of an MJPEG frame included. Two frames go through one converter, as they do in the
// camera worker, whose buffers live from one frame to the next.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hardware/camera/grey_image.hpp"
#include "hardware/qr/decode_qr.hpp"

namespace {

using namespace kelto_lib;
using platform::FrameFormat;

std::uint32_t side(FuzzedDataProvider& input) {
    // Mostly small pictures; now and then any size a header could claim.
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<std::uint32_t>(0, 96)
                               : input.ConsumeIntegral<std::uint32_t>();
}

/// GStreamer gives a plane's stride as a positive int.
std::size_t stride(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<std::size_t>(0, 512)
                               : input.ConsumeIntegralInRange<std::size_t>(0, INT32_MAX);
}

void convert_one(FuzzedDataProvider& input, hardware::camera::GreyConverter& converter) {
    platform::FrameView frame;
    frame.format = platform::all_frame_formats[input.ConsumeIntegralInRange<std::size_t>(0, 5)];
    frame.width = side(input);
    frame.height = side(input);
    const auto strides = std::array{stride(input), stride(input)};
    const auto first_size = input.ConsumeIntegralInRange<std::size_t>(0, input.remaining_bytes());
    const auto first = input.ConsumeBytes<std::uint8_t>(first_size);
    const auto second_size = input.ConsumeIntegralInRange<std::size_t>(0, input.remaining_bytes());
    const auto second = input.ConsumeBytes<std::uint8_t>(second_size);
    frame.planes[0] = {first, strides[0]};
    if (frame.format == FrameFormat::nv12) frame.planes[1] = {second, strides[1]};

    hardware::camera::GreyImage grey;
    if (!converter.convert(frame, grey)) return;
    if (grey.pixels.size() != std::size_t{grey.width} * grey.height) std::abort();
    if (frame.format != FrameFormat::mjpeg && (grey.width != frame.width || grey.height != frame.height))
        std::abort();
    // The worker hands every converted picture to the QR reader.
    if (grey.pixels.size() <= 128 * 128) (void)hardware::decode_qr(grey.width, grey.height, grey.pixels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    hardware::camera::GreyConverter converter;
    convert_one(input, converter);
    if (input.remaining_bytes() > 0) convert_one(input, converter);
    return 0;
}
