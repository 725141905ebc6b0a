/*
 * Turns a grey picture, optionally with QR codes drawn into it, into the bytes and caps string of
 * a camera frame. Pixels start white, draw_qr overwrites a square of them, and encode_frame either
 * compresses the picture as JPEG or writes it plane by plane at the offsets and strides GStreamer
 * gives. frame_caps uses the same format mapping, so caps and bytes agree when given the same
 * format and size.
 */
#include "support/qr_frames.hpp"

#include <gst/video/video.h>
#include <qrencode.h>
#include <turbojpeg.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace kelto_test {

using kelto_lib::platform::FrameFormat;

namespace {

// Fills the whole frame before the pixels go in, so whatever is left at the end of a padded row is
// visibly not picture data to a reader that ignores the stride.
constexpr std::uint8_t padding_noise = 0x5A;

// MJPEG has no raw layout and ends as UNKNOWN, so callers deal with it before asking for a
// mapping.
GstVideoFormat video_format(FrameFormat format) {
    switch (format) {
        case FrameFormat::yuyv:
            return GST_VIDEO_FORMAT_YUY2;
        case FrameFormat::nv12:
            return GST_VIDEO_FORMAT_NV12;
        case FrameFormat::grey:
            return GST_VIDEO_FORMAT_GRAY8;
        case FrameFormat::rgb:
            return GST_VIDEO_FORMAT_RGB;
        case FrameFormat::bgr:
            return GST_VIDEO_FORMAT_BGR;
        case FrameFormat::mjpeg:
            break;
    }
    return GST_VIDEO_FORMAT_UNKNOWN;
}

/// Grey as studio-range luma, which BT.601 maps back to the same grey.
std::uint8_t luma_of(std::uint8_t grey) {
    // Maps 0..255 onto 16..235; adding 127 rounds to the nearest step instead of down. Grey 0
    // gives 16, 128 gives 16 + 28159 / 255 = 126, and 255 gives 235.
    return static_cast<std::uint8_t>(16 + (grey * 219 + 127) / 255);
}

// Repeats each grey value as R, G and B, so the colour planes carry no tint and the 4:2:0
// subsampling costs no picture detail.
std::vector<std::uint8_t> compress_jpeg(const Picture& picture) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (auto grey : picture.pixels) rgb.insert(rgb.end(), {grey, grey, grey});
    std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means tightly packed rows. With a null buffer and size 0 the library allocates
    // the output itself, which is why it is released with tjFree after being copied into the
    // vector.
    if (tjCompress2(encoder.get(), rgb.data(), static_cast<int>(picture.width), 0,
                    static_cast<int>(picture.height), TJPF_RGB, &jpeg, &size, TJSAMP_420, 85, 0) != 0)
        throw std::runtime_error(tjGetErrorStr2(encoder.get()));
    std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    return bytes;
}

}  // namespace

Picture blank_picture(std::uint32_t width, std::uint32_t height) {
    // One factor is widened first, so the product is not computed in 32 bits.
    return Picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height, 255)};
}

void draw_qr(Picture& picture, const std::string& text, std::uint32_t x, std::uint32_t y,
             std::uint32_t scale) {
    // Version 0 lets libqrencode pick the smallest symbol that holds the text, so the drawn size
    // grows with the text and is known only after encoding.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M),
                                                    QRcode_free);
    if (!code) throw std::runtime_error("libqrencode could not encode " + text);
    const auto modules = static_cast<std::uint32_t>(code->width);
    const std::uint32_t quiet = 4;
    // The quiet zone counts on both sides: a 21-module symbol at scale 4 covers (21 + 8) * 4 = 116
    // pixels each way.
    const auto side = (modules + 2 * quiet) * scale;
    if (x + side > picture.width || y + side > picture.height)
        throw std::runtime_error("the QR code does not fit");
    for (std::uint32_t row = 0; row < side; ++row)
        for (std::uint32_t column = 0; column < side; ++column) {
            // Integer division repeats each module `scale` times: at scale 4, pixels 0 to 15 fall
            // in the quiet zone and pixel 16 starts module 4, the symbol's first.
            const auto module_row = row / scale;
            const auto module_column = column / scale;
            // The range tests come before the lookup, so the unsigned subtractions cannot wrap and
            // quiet-zone pixels stay light without touching the symbol data. Only the lowest bit
            // of a module byte holds its colour; the others are flags.
            bool dark = module_row >= quiet && module_column >= quiet && module_row < quiet + modules &&
                        module_column < quiet + modules &&
                        (code->data[(module_row - quiet) * modules + (module_column - quiet)] & 1);
            picture.pixels[std::size_t{y + row} * picture.width + x + column] = dark ? 0 : 255;
        }
}

std::vector<std::uint8_t> encode_frame(const Picture& picture, FrameFormat format) {
    if (format == FrameFormat::mjpeg) return compress_jpeg(picture);
    GstVideoInfo info;
    gst_video_info_set_format(&info, video_format(format), picture.width, picture.height);
    std::vector<std::uint8_t> frame(GST_VIDEO_INFO_SIZE(&info), padding_noise);
    // Rows are found through the plane's stride, not the picture's width: an RGB row 5 pixels wide
    // has 15 bytes but takes 16.
    auto at = [&](std::size_t plane, std::size_t row) {
        return frame.data() + GST_VIDEO_INFO_PLANE_OFFSET(&info, plane) +
               row * static_cast<std::size_t>(GST_VIDEO_INFO_PLANE_STRIDE(&info, plane));
    };
    auto grey_at = [&](std::size_t row, std::size_t column) {
        return picture.pixels[row * picture.width + column];
    };
    for (std::size_t row = 0; row < picture.height; ++row) {
        std::uint8_t* out = at(0, row);
        for (std::size_t column = 0; column < picture.width; ++column) {
            const auto grey = grey_at(row, column);
            switch (format) {
                case FrameFormat::grey:
                    out[column] = grey;
                    break;
                case FrameFormat::rgb:
                case FrameFormat::bgr:
                    // Equal channels make the RGB and BGR bytes identical; only the caps tell them
                    // apart.
                    out[column * 3] = out[column * 3 + 1] = out[column * 3 + 2] = grey;
                    break;
                case FrameFormat::yuyv:
                    out[column * 2] = luma_of(grey);
                    // 128 is neutral chroma. The byte after each luma is U in even columns and V
                    // in odd ones, so a full pair gets both.
                    out[column * 2 + 1] = 128;
                    break;
                case FrameFormat::nv12:
                    out[column] = luma_of(grey);
                    break;
                case FrameFormat::mjpeg:
                    break;
            }
        }
        // An odd width leaves a last pair with one pixel: its V still counts.
        if (format == FrameFormat::yuyv && picture.width % 2 == 1) out[picture.width / 2 * 4 + 3] = 128;
    }
    // The interleaved UV plane has half the rows and half the pairs, both rounded up: a 5 × 3
    // picture needs 2 rows of 6 bytes.
    if (format == FrameFormat::nv12) {
        for (std::size_t row = 0; row < (picture.height + 1) / 2; ++row)
            std::fill_n(at(1, row), (picture.width + 1) / 2 * 2, std::uint8_t{128});
    }
    return frame;
}

std::string frame_caps(FrameFormat format, std::uint32_t width, std::uint32_t height,
                       std::uint32_t frame_rate) {
    std::string size = ",width=" + std::to_string(width) + ",height=" + std::to_string(height) +
                       ",framerate=" + std::to_string(frame_rate) + "/1";
    if (format == FrameFormat::mjpeg) return "image/jpeg" + size;
    return std::string("video/x-raw,format=") + gst_video_format_to_string(video_format(format)) + size;
}

std::string format_word(FrameFormat format) {
    switch (format) {
        case FrameFormat::mjpeg:
            return "mjpeg";
        case FrameFormat::yuyv:
            return "yuyv";
        case FrameFormat::nv12:
            return "nv12";
        case FrameFormat::grey:
            return "grey";
        case FrameFormat::rgb:
            return "rgb";
        case FrameFormat::bgr:
            return "bgr";
    }
    return "unknown";
}

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this check reports it too.
    if (!out) throw std::runtime_error("could not write " + path.string());
}

}  // namespace kelto_test
