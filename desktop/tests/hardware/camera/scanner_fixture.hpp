#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hardware/camera/scanner.hpp"
#include "hardware/qr/scan_event.hpp"
#include "lib/dispatch.hpp"
#include "support/fake_camera.hpp"
#include "support/qr_frames.hpp"
#include "support/test_app.hpp"

namespace kelto_test {

using namespace std::chrono_literals;
using kelto_lib::Expected;
using kelto_lib::Json;
using kelto_lib::hardware::camera::Scanner;
using kelto_lib::hardware::camera::ScannerTimings;
using kelto_lib::platform::FrameFormat;

/// Short waits, so that a failing camera or a slow start is over in a moment.
inline constexpr ScannerTimings quick_timings{3000ms, 20ms, 200ms};

/// An application with the camera scanner's record and fake cameras that stream drawn QR codes
/// through the real GStreamer pipeline. Every test ends with its camera closed.
class ScannerFixture : public ::testing::Test {
protected:
    explicit ScannerFixture(ScannerTimings timings = quick_timings)
        : m_frames(test_app.data_dir() / "frames") {
        test_app.core().state.manage<Scanner>(timings);
        std::filesystem::create_directories(m_frames);
    }

    void TearDown() override {
        (void)call("qr_scanner_stop");
        EXPECT_TRUE(wait_until([] { return fake_camera_use().open == 0; }, 5s)) << "a worker kept its camera";
    }

    Scanner& scanner() { return *test_app.app().state<Scanner>(); }

    /// The reply of a command, as the page would get it.
    Expected<Json> call(const std::string& name, Json args = Json::object()) {
        auto outcome = call_and_wait(kelto_lib::dispatch_command, test_app.app(), name, std::move(args));
        EXPECT_TRUE(outcome.recognised) << name;
        EXPECT_TRUE(outcome.reply.has_value()) << name << " did not reply";
        if (!outcome.reply) return kelto_lib::fail("no reply");
        return *outcome.reply;
    }

    Json start(Json args = Json::object()) {
        auto reply = call("qr_scanner_start", std::move(args));
        EXPECT_TRUE(reply) << reply.error();
        return reply ? *reply : Json();
    }

    /// A picture of `width` × `height` showing one card.
    static Picture card(const std::string& text, std::uint32_t width = 330, std::uint32_t height = 250) {
        auto picture = blank_picture(width, height);
        draw_qr(picture, text, 20, 10, 6);
        return picture;
    }

    /// A camera streaming these frames in turn, from a folder of its own.
    FakeCamera camera_of_frames(const std::string& name, const std::string& caps,
                                const std::vector<std::vector<std::uint8_t>>& frames) {
        const auto folder = m_frames / std::to_string(m_cameras++);
        std::filesystem::create_directories(folder);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            char file[32];
            std::snprintf(file, sizeof file, "frame-%04zu.bin", i);
            write_file(folder / file, frames[i]);
        }
        FakeCamera camera;
        camera.name = name;
        camera.caps = caps;
        camera.location = (folder / "frame-%04d.bin").string();
        return camera;
    }

    /// A camera showing `pictures` in turn in `format`.
    FakeCamera camera_showing(const std::string& name, FrameFormat format,
                              const std::vector<Picture>& pictures) {
        std::vector<std::vector<std::uint8_t>> frames;
        for (const auto& picture : pictures) frames.push_back(encode_frame(picture, format));
        return camera_of_frames(name, frame_caps(format, pictures.front().width, pictures.front().height),
                                frames);
    }

    std::vector<Json> statuses() const {
        std::vector<Json> payloads;
        for (auto& event : test_app.events_named(kelto_lib::hardware::camera::scanner_status_event))
            payloads.push_back(event.payload);
        return payloads;
    }

    std::vector<std::string> states() const {
        std::vector<std::string> words;
        for (const auto& status : statuses()) words.push_back(status["state"]);
        return words;
    }

    std::vector<std::string> scans() const {
        std::vector<std::string> texts;
        for (auto& event : test_app.events_named(kelto_lib::hardware::qr_scan_event))
            texts.push_back(event.payload["raw"]);
        return texts;
    }

    bool wait_for_statuses(std::size_t count, std::chrono::milliseconds limit = 5s) const {
        return test_app.wait_for_events(kelto_lib::hardware::camera::scanner_status_event, count, limit);
    }

    template <class Check>
    static bool wait_until(Check&& check, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!check()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    TestApp test_app;

private:
    std::filesystem::path m_frames;
    int m_cameras = 0;
};

}  // namespace kelto_test
