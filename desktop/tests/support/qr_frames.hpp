#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/camera.hpp"

namespace kelto_test {

/// A grey picture, one byte per pixel, rows packed: what a camera is shown.
struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

/// A white picture.
Picture blank_picture(std::uint32_t width, std::uint32_t height);

/// Draws `text` as a QR code (libqrencode, level M) with its top left corner at (`x`, `y`),
/// `scale` pixels per module, with its quiet zone. Fails the test when it does not fit.
void draw_qr(Picture& picture, const std::string& text, std::uint32_t x, std::uint32_t y,
             std::uint32_t scale);

/// The picture as the bytes of one frame in `format`, laid out as GStreamer lays out such a
/// frame (rows padded, padding filled with noise). MJPEG is compressed by libjpeg-turbo.
std::vector<std::uint8_t> encode_frame(const Picture& picture, kelto_lib::platform::FrameFormat format);

/// The caps of such frames at `frame_rate`.
std::string frame_caps(kelto_lib::platform::FrameFormat format, std::uint32_t width, std::uint32_t height,
                       std::uint32_t frame_rate = 30);

/// The file name word of a format: "mjpeg", "yuyv", "nv12", "grey", "rgb", "bgr".
std::string format_word(kelto_lib::platform::FrameFormat format);

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace kelto_test
