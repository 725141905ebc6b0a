#include "hardware/camera/format_choice.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

using kelto_lib::hardware::camera::choose_format;
using kelto_lib::platform::CameraFormat;
using kelto_lib::platform::FrameFormat;

CameraFormat format(std::uint32_t width, std::uint32_t height, std::uint32_t rate,
                    FrameFormat frames = FrameFormat::mjpeg) {
    return CameraFormat{width, height, rate, frames};
}

struct Case {
    const char* why;
    std::vector<CameraFormat> listed;
    std::optional<std::size_t> chosen;
};

TEST(FormatChoice, ClosestToHdThenToThirtyThenFirstListed) {
    constexpr auto huge = std::numeric_limits<std::uint32_t>::max();
    const std::vector<Case> cases = {
        {"the rate decides between equal sizes",
         {format(1920, 1080, 30), format(1280, 720, 60), format(1280, 720, 25)},
         2},
        {"equally close rates: the first listed", {format(1280, 720, 25), format(1280, 720, 35)}, 0},
        {"equally close rates, other order", {format(1280, 720, 35), format(1280, 720, 25)}, 0},
        {"the size comes before the rate", {format(640, 480, 30), format(1280, 720, 5)}, 1},
        {"a smaller size can be closer", {format(1920, 1080, 30), format(640, 480, 30)}, 1},
        {"the frame format plays no part",
         {format(1280, 720, 30, FrameFormat::yuyv), format(1280, 720, 30)},
         0},
        {"absurd sizes do not overflow",
         {format(huge, huge, huge), format(huge, 1, 30), format(1, 1, 30)},
         2},
        {"nothing listed", {}, std::nullopt},
    };
    for (const auto& test : cases) EXPECT_EQ(choose_format(test.listed), test.chosen) << test.why;
}

}  // namespace
