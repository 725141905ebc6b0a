// Draws QR frames for the fake camera plug-in and writes the cameras.json that it reads:
//   kelto-fake-camera-frames <folder> <format> <text>...
// One camera per run, in <format> (mjpeg, yuyv, nv12, grey, rgb or bgr) at 1280 × 720, showing
// each text in turn, one per frame. It prints the variables to start the program with.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/qr_frames.hpp"

using kelto_lib::platform::FrameFormat;

int main(int count, char** arguments) {
    if (count < 4) {
        std::fprintf(stderr, "usage: %s <folder> <mjpeg|yuyv|nv12|grey|rgb|bgr> <text>...\n", arguments[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(arguments[1]);
    const std::string word = arguments[2];
    std::optional<FrameFormat> format;
    for (auto candidate : kelto_lib::platform::all_frame_formats)
        if (kelto_test::format_word(candidate) == word) format = candidate;
    if (!format) {
        std::fprintf(stderr, "unknown format %s\n", word.c_str());
        return 2;
    }
    std::filesystem::create_directories(folder);
    const std::uint32_t width = 1280;
    const std::uint32_t height = 720;
    for (int text = 3; text < count; ++text) {
        auto picture = kelto_test::blank_picture(width, height);
        kelto_test::draw_qr(picture, arguments[text], 440, 160, 8);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.%s", text - 3, word.c_str());
        kelto_test::write_file(folder / name, kelto_test::encode_frame(picture, *format));
    }
    nlohmann::json cameras = nlohmann::json::array();
    cameras.push_back({{"name", "Kelto fake camera"},
                       {"caps", kelto_test::frame_caps(*format, width, height)},
                       {"location", (folder / ("frame-%04d." + word)).string()},
                       {"loop", true},
                       {"frameIntervalUs", 33'333}});
    std::ofstream(folder / "cameras.json") << cameras.dump(2) << "\n";
    std::printf("KELTO_FAKE_CAMERAS=%s\n", (folder / "cameras.json").c_str());
    return 0;
}
