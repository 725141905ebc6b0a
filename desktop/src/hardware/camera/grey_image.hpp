#pragma once

#include <cstdint>
#include <vector>

#include "platform/camera.hpp"
#include "platform/jpeg_decoder.hpp"
#include "shell/result.hpp"

namespace kelto_lib::hardware::camera {

/// An 8-bit grey picture, one byte per pixel, rows packed.
struct GreyImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Turns camera frames into grey pictures, keeping its buffers from one frame to the next. Each
/// grey pixel is the integer mean of the pixel's red, green and blue; YUYV and NV12 reach those
/// by BT.601 integer arithmetic, MJPEG through libjpeg-turbo, and grey frames are taken as they are.
class GreyConverter {
public:
    /// Fails, and the frame is to be skipped, when its bytes do not hold what its format and size
    /// promise, or when its JPEG picture cannot be read.
    Expected<Done> convert(const platform::FrameView& frame, GreyImage& grey);

private:
    platform::JpegDecoder m_jpeg;
    std::vector<std::uint8_t> m_rgb;
};

}  // namespace kelto_lib::hardware::camera
