#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "shell/result.hpp"

namespace kelto_lib::platform {

/// Decompresses camera JPEG frames with libjpeg-turbo, keeping one decoder from frame to frame.
class JpegDecoder {
public:
    struct Size {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };

    JpegDecoder();
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    /// The picture's size, from the frame's header.
    Expected<Size> read_size(std::span<const std::uint8_t> jpeg);

    /// Decompresses into `rgb`: three bytes per pixel, rows packed, `size` as read_size gave it.
    /// Warnings (extra bytes, a premature end) still give a picture; the rest fails.
    Expected<Done> decode_rgb(std::span<const std::uint8_t> jpeg, Size size, std::span<std::uint8_t> rgb);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

}  // namespace kelto_lib::platform
