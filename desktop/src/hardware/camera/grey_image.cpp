/*
 * Checks a camera frame against its stated format and size, then writes it as a packed grey
 * picture. Raw formats pass a size check on their planes before a per-format loop reads them, and
 * those loops do no bounds checks of their own. MJPEG takes a separate path: it is decoded into a
 * kept RGB buffer, which then goes through the same three-byte loop. On failure before the picture
 * is written, the caller's grey picture keeps its old content.
 */
#include "hardware/camera/grey_image.hpp"

#include <algorithm>

namespace kelto_lib::hardware::camera {

namespace {

using platform::FrameFormat;
using platform::FramePlane;
using platform::FrameView;

// The largest frame taken: 8K. A corrupt header cannot make the scanner allocate more.
constexpr std::uint64_t largest_frame_pixels = 7680ull * 4320ull;

/// True when `plane` holds `rows` rows of `row_bytes` each, `stride` apart.
bool holds(const FramePlane& plane, std::uint64_t rows, std::uint64_t row_bytes) {
    if (plane.stride < row_bytes) return false;
    // The last row needs no padding after it: 3 rows of 4 bytes at stride 8 need 2 × 8 + 4 = 20
    // bytes. Rows must be at least 1, or the subtraction wraps; the caller refuses empty frames
    // first.
    return plane.bytes.size() >= (rows - 1) * plane.stride + row_bytes;
}

// The sum is taken as int, since it can reach 765, and the division rounds down.
std::uint8_t mean(int red, int green, int blue) {
    return static_cast<std::uint8_t>((red + green + blue) / 3);
}

int clamp_byte(int value) {
    return std::clamp(value, 0, 255);
}

/// BT.601 studio-range YCbCr to red, green and blue, in integers, then their mean.
std::uint8_t grey_of_yuv(int y, int u, int v) {
    // The factors are scaled by 256, and the 128 rounds the later shift by 8. With neutral chroma
    // (128), y = 16 gives 0 and y = 235 gives 65,390 >> 8 = 255.
    const int c = 298 * (y - 16) + 128;
    const int d = u - 128;
    const int e = v - 128;
    return mean(clamp_byte((c + 409 * e) >> 8), clamp_byte((c - 100 * d - 208 * e) >> 8),
                clamp_byte((c + 516 * d) >> 8));
}

void from_grey(const FramePlane& plane, GreyImage& grey) {
    // Copied row by row because the source stride may be wider than the picture, while the grey
    // rows are packed.
    for (std::uint32_t row = 0; row < grey.height; ++row)
        std::copy_n(plane.bytes.data() + row * plane.stride, grey.width,
                    grey.pixels.data() + std::size_t{row} * grey.width);
}

/// RGB or BGR: the mean does not care about the order.
void from_three_bytes(const FramePlane& plane, GreyImage& grey) {
    for (std::uint32_t row = 0; row < grey.height; ++row) {
        const std::uint8_t* in = plane.bytes.data() + row * plane.stride;
        std::uint8_t* out = grey.pixels.data() + std::size_t{row} * grey.width;
        for (std::uint32_t x = 0; x < grey.width; ++x, in += 3) out[x] = mean(in[0], in[1], in[2]);
    }
}

void from_yuyv(const FramePlane& plane, GreyImage& grey) {
    for (std::uint32_t row = 0; row < grey.height; ++row) {
        const std::uint8_t* in = plane.bytes.data() + row * plane.stride;
        std::uint8_t* out = grey.pixels.data() + std::size_t{row} * grey.width;
        for (std::uint32_t x = 0; x < grey.width; ++x) {
            // Two pixels share four bytes. Pixel 3 uses the group at byte 4: its luma is byte 6,
            // with U at 5 and V at 7.
            const std::uint8_t* pair = in + (x / 2) * 4;  // Y0 U Y1 V
            out[x] = grey_of_yuv(pair[(x % 2) * 2], pair[1], pair[3]);
        }
    }
}

void from_nv12(const FramePlane& luma, const FramePlane& chroma, GreyImage& grey) {
    for (std::uint32_t row = 0; row < grey.height; ++row) {
        const std::uint8_t* y = luma.bytes.data() + row * luma.stride;
        // One chroma row serves two luma rows, and one U V pair serves two columns: pixel 5 of row
        // 3 reads bytes 4 and 5 of chroma row 1.
        const std::uint8_t* uv = chroma.bytes.data() + (row / 2) * chroma.stride;
        std::uint8_t* out = grey.pixels.data() + std::size_t{row} * grey.width;
        for (std::uint32_t x = 0; x < grey.width; ++x)
            out[x] = grey_of_yuv(y[x], uv[(x / 2) * 2], uv[(x / 2) * 2 + 1]);
    }
}

Expected<Done> fits(bool held) {
    if (!held) return fail("the frame's bytes do not hold its picture");
    return Done{};
}

}  // namespace

Expected<Done> GreyConverter::convert(const FrameView& frame, GreyImage& grey) {
    const std::uint64_t width = frame.width;
    const std::uint64_t height = frame.height;
    if (frame.format == FrameFormat::mjpeg) {
        // Only the size is read first, so an oversized picture is refused before any buffer grows.
        auto size = m_jpeg.read_size(frame.planes[0].bytes);
        if (!size) return size.failure();
        const std::uint64_t pixels = std::uint64_t{size->width} * size->height;
        // The picture must be what the camera said it sends, when it said.
        if (pixels > largest_frame_pixels || (width != 0 && (size->width != width || size->height != height)))
            return fail("the JPEG picture is not the frame's size");
        m_rgb.resize(pixels * 3);
        auto decoded = m_jpeg.decode_rgb(frame.planes[0].bytes, *size, m_rgb);
        if (!decoded) return decoded;
        grey.width = size->width;
        grey.height = size->height;
        grey.pixels.resize(pixels);
        from_three_bytes({m_rgb, std::size_t{size->width} * 3}, grey);
        return Done{};
    }

    // Zero sides must stop here, before the row arithmetic in the plane check. The product of two
    // 32-bit sides fits 64 bits.
    if (width == 0 || height == 0 || width * height > largest_frame_pixels) return fits(false);
    const FramePlane& first = frame.planes[0];
    bool held = false;
    switch (frame.format) {
        case FrameFormat::grey:
            held = holds(first, height, width);
            break;
        case FrameFormat::rgb:
        case FrameFormat::bgr:
            held = holds(first, height, width * 3);
            break;
        case FrameFormat::yuyv:
            // An odd width still fills a whole group: 5 pixels take 12 bytes.
            held = holds(first, height, (width + 1) / 2 * 4);
            break;
        case FrameFormat::nv12:
            // Chroma sides round up: a 5 × 3 frame needs 2 chroma rows of 6 bytes.
            held =
                holds(first, height, width) && holds(frame.planes[1], (height + 1) / 2, (width + 1) / 2 * 2);
            break;
        case FrameFormat::mjpeg:
            break;
    }
    if (!held) return fits(false);

    // Set only after the check, because the loops below take their bounds from the grey picture.
    grey.width = frame.width;
    grey.height = frame.height;
    grey.pixels.resize(width * height);
    switch (frame.format) {
        case FrameFormat::grey:
            from_grey(first, grey);
            break;
        case FrameFormat::rgb:
        case FrameFormat::bgr:
            from_three_bytes(first, grey);
            break;
        case FrameFormat::yuyv:
            from_yuyv(first, grey);
            break;
        case FrameFormat::nv12:
            from_nv12(first, frame.planes[1], grey);
            break;
        case FrameFormat::mjpeg:
            break;
    }
    return Done{};
}

}  // namespace kelto_lib::hardware::camera
