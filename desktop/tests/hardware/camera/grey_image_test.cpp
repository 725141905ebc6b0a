#include "hardware/camera/grey_image.hpp"

#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/qr_frames.hpp"

namespace {

using kelto_lib::hardware::camera::GreyConverter;
using kelto_lib::hardware::camera::GreyImage;
using kelto_lib::platform::all_frame_formats;
using kelto_lib::platform::FrameFormat;
using kelto_lib::platform::FramePlane;
using kelto_lib::platform::FrameView;
using kelto_test::format_word;

/// The view GStreamer's default layout gives a frame of `bytes`, as the camera hands it over.
FrameView view_of(FrameFormat format, std::uint32_t width, std::uint32_t height,
                  const std::vector<std::uint8_t>& bytes) {
    FrameView view{format, width, height, {}};
    if (format == FrameFormat::mjpeg) {
        view.planes[0] = {bytes, 0};
        return view;
    }
    const GstVideoFormat formats[] = {GST_VIDEO_FORMAT_UNKNOWN, GST_VIDEO_FORMAT_YUY2, GST_VIDEO_FORMAT_NV12,
                                      GST_VIDEO_FORMAT_GRAY8,   GST_VIDEO_FORMAT_RGB,  GST_VIDEO_FORMAT_BGR};
    GstVideoInfo info;
    gst_video_info_set_format(&info, formats[static_cast<int>(format)], width, height);
    for (guint plane = 0; plane < GST_VIDEO_INFO_N_PLANES(&info); ++plane) {
        std::span<const std::uint8_t> all(bytes);
        auto offset = std::min<std::size_t>(GST_VIDEO_INFO_PLANE_OFFSET(&info, plane), all.size());
        view.planes[plane] = {all.subspan(offset),
                              static_cast<std::size_t>(GST_VIDEO_INFO_PLANE_STRIDE(&info, plane))};
    }
    return view;
}

/// A gradient: smooth enough that JPEG keeps it close.
kelto_test::Picture gradient(std::uint32_t width, std::uint32_t height) {
    auto picture = kelto_test::blank_picture(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            picture.pixels[y * width + x] = static_cast<std::uint8_t>(x * 180 / width + y * 64 / height);
    return picture;
}

// Odd sizes: GStreamer pads these rows, and the padding holds noise that must not show.
constexpr std::uint32_t odd_width = 37;
constexpr std::uint32_t odd_height = 11;

TEST(GreyImage, EveryFormatGivesBackThePictureItCarries) {
    const auto picture = gradient(odd_width, odd_height);
    for (auto format : all_frame_formats) {
        const auto bytes = kelto_test::encode_frame(picture, format);
        GreyConverter converter;
        GreyImage grey;
        ASSERT_TRUE(converter.convert(view_of(format, odd_width, odd_height, bytes), grey))
            << format_word(format);
        ASSERT_EQ(grey.width, odd_width);
        ASSERT_EQ(grey.height, odd_height);
        ASSERT_EQ(grey.pixels.size(), picture.pixels.size());
        // Studio-range luma rounds by one at most; JPEG is lossy.
        const int allowed = format == FrameFormat::mjpeg                                   ? 12
                            : (format == FrameFormat::yuyv || format == FrameFormat::nv12) ? 1
                                                                                           : 0;
        for (std::size_t i = 0; i < grey.pixels.size(); ++i)
            ASSERT_LE(std::abs(grey.pixels[i] - picture.pixels[i]), allowed)
                << format_word(format) << " pixel " << i;
    }
}

TEST(GreyImage, ColoursBecomeTheMeanOfTheirRedGreenAndBlue) {
    struct Case {
        const char* colour;
        std::vector<std::uint8_t> yuyv;  // two pixels sharing U and V: Y0 U Y1 V
        std::vector<std::uint8_t> expected;
    };
    const std::vector<Case> cases = {
        {"white and black", {235, 128, 16, 128}, {255, 0}},
        {"pure red: (255, 0, 0)", {81, 90, 81, 240}, {85, 85}},
        {"pure blue: (0, 0, 255)", {41, 240, 41, 110}, {85, 85}},
        {"beyond the studio range clamps", {255, 128, 0, 128}, {255, 0}},
    };
    for (const auto& test : cases) {
        GreyConverter converter;
        GreyImage grey;
        ASSERT_TRUE(converter.convert(FrameView{FrameFormat::yuyv, 2, 1, {{{test.yuyv, 4}}}}, grey))
            << test.colour;
        EXPECT_EQ(grey.pixels, test.expected) << test.colour;
    }
    GreyConverter converter;
    GreyImage grey;
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 10, 20, 31};
    ASSERT_TRUE(converter.convert(FrameView{FrameFormat::rgb, 2, 1, {{{rgb, 6}}}}, grey));
    EXPECT_EQ(grey.pixels, (std::vector<std::uint8_t>{85, 20}));
}

TEST(GreyImage, FramesThatDoNotHoldTheirPictureAreRefused) {
    const auto picture = gradient(odd_width, odd_height);
    for (auto format : all_frame_formats) {
        auto bytes = kelto_test::encode_frame(picture, format);
        bytes.resize(bytes.size() / 2);
        GreyConverter converter;
        GreyImage grey;
        EXPECT_FALSE(converter.convert(view_of(format, odd_width, odd_height, bytes), grey))
            << "truncated " << format_word(format);
    }

    GreyConverter converter;
    GreyImage grey;
    const std::vector<std::uint8_t> noise(4096, 0x5A);
    EXPECT_FALSE(converter.convert(view_of(FrameFormat::mjpeg, 32, 32, noise), grey)) << "not a JPEG";
    const auto jpeg = kelto_test::encode_frame(picture, FrameFormat::mjpeg);
    EXPECT_FALSE(converter.convert(view_of(FrameFormat::mjpeg, odd_width + 1, odd_height, jpeg), grey))
        << "a JPEG of another size than the camera said";
    EXPECT_TRUE(converter.convert(view_of(FrameFormat::mjpeg, 0, 0, jpeg), grey))
        << "a camera that states no size";
    // Webcams often end a JPEG early or pad it: libjpeg-turbo warns and the picture is still used.
    auto large = kelto_test::encode_frame(gradient(320, 240), FrameFormat::mjpeg);
    large.resize(large.size() * 3 / 4);
    EXPECT_TRUE(converter.convert(view_of(FrameFormat::mjpeg, 320, 240, large), grey))
        << "cut in its picture data";
    const std::span<const std::uint8_t> rows(noise);
    EXPECT_TRUE(converter.convert(FrameView{FrameFormat::grey, 4, 2, {{{rows.first(12), 8}}}}, grey))
        << "the last row needs no padding";
    EXPECT_FALSE(converter.convert(FrameView{FrameFormat::grey, 4, 2, {{{rows.first(11), 8}}}}, grey))
        << "one byte short";
    EXPECT_FALSE(converter.convert(FrameView{FrameFormat::grey, 4, 2, {{{noise, 3}}}}, grey))
        << "stride below a row";
    EXPECT_FALSE(converter.convert(FrameView{FrameFormat::grey, 0, 2, {{{noise, 4}}}}, grey)) << "no width";
    EXPECT_FALSE(
        converter.convert(FrameView{FrameFormat::grey, 100'000, 100'000, {{{noise, 100'000}}}}, grey))
        << "an absurd size";
    EXPECT_FALSE(converter.convert(FrameView{FrameFormat::nv12, 4, 2, {{{noise, 4}, {}}}}, grey))
        << "no chroma plane";
}

}  // namespace
