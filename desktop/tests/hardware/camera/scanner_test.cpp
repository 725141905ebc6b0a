#include <gtest/gtest.h>

#include "hardware/camera/scanner_fixture.hpp"
#include "shell/clock.hpp"

namespace kelto_test {
namespace {

using kelto_lib::platform::all_frame_formats;

class CameraScanner : public ScannerFixture {};

TEST_F(CameraScanner, EveryFrameFormatIsReadThroughThePipeline) {
    std::vector<FakeCamera> cameras;
    for (auto format : all_frame_formats)
        cameras.push_back(camera_showing("Camera " + format_word(format), format,
                                         {card("vudivodu://QRScanner?cardKey=" + format_word(format))}));
    install_fake_cameras(cameras);

    for (std::uint32_t index = 0; index < all_frame_formats.size(); ++index) {
        const auto word = format_word(all_frame_formats[index]);
        const auto before = kelto_lib::unix_millis();
        auto running = start({{"deviceIndex", index}});
        EXPECT_EQ(running["state"], "running") << word << ": " << running.dump();
        EXPECT_EQ(running["deviceIndex"], index);
        EXPECT_EQ(running["deviceName"], "Camera " + word);
        ASSERT_TRUE(test_app.wait_for_events(kelto_lib::hardware::qr_scan_event, index + 1, 5s)) << word;
        auto scan = test_app.events_named(kelto_lib::hardware::qr_scan_event).back().payload;
        EXPECT_EQ(scan["raw"], "vudivodu://QRScanner?cardKey=" + word);
        EXPECT_GE(scan["at"].get<std::uint64_t>(), before);
        EXPECT_EQ((*call("qr_scanner_stop"))["state"], "idle");
        ASSERT_TRUE(wait_until([] { return fake_camera_use().open == 0; }, 5s))
            << word << " " << Json(states()).dump() << fake_camera_use().open;
    }
    EXPECT_EQ(scans().size(), all_frame_formats.size()) << "a held card is announced once in 4 s";
}

TEST_F(CameraScanner, CorruptAndTruncatedFramesAreSkipped) {
    const auto good = card("vudivodu://QRScanner?cardKey=intact");
    auto jpeg = encode_frame(good, FrameFormat::mjpeg);
    std::vector<std::uint8_t> noise(jpeg.size(), 0x5A);
    std::vector<std::uint8_t> cut_jpeg(jpeg.begin(), jpeg.begin() + 200);
    auto yuyv = encode_frame(good, FrameFormat::yuyv);
    std::vector<std::uint8_t> cut_yuyv(yuyv.begin(), yuyv.begin() + yuyv.size() / 2);
    auto only_damage =
        camera_of_frames("Damaged camera", frame_caps(FrameFormat::mjpeg, 330, 250), {noise, cut_jpeg});
    only_damage.frame_interval = 5ms;
    install_fake_cameras({
        camera_of_frames("JPEG camera", frame_caps(FrameFormat::mjpeg, 330, 250),
                         {noise, cut_jpeg, noise, jpeg}),
        camera_of_frames("YUYV camera", frame_caps(FrameFormat::yuyv, 330, 250), {cut_yuyv, cut_yuyv, yuyv}),
        only_damage,
    });

    for (std::uint32_t index = 0; index < 2; ++index) {
        EXPECT_EQ(start({{"deviceIndex", index}})["state"], "running");
        ASSERT_TRUE(test_app.wait_for_events(kelto_lib::hardware::qr_scan_event, index + 1, 5s));
        std::this_thread::sleep_for(300ms);  // several more rounds of damaged frames
        EXPECT_EQ((*call("qr_scanner_status"))["state"], "running") << "damaged frames are no failed grabs";
        (void)call("qr_scanner_stop");
        ASSERT_TRUE(wait_until([] { return fake_camera_use().open == 0; }, 5s));
    }
    // Far more than 30 damaged frames in a row: the camera still runs.
    EXPECT_EQ(start({{"deviceIndex", 2}})["state"], "running");
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ((*call("qr_scanner_status"))["state"], "running");

    EXPECT_EQ(scans(), (std::vector<std::string>(2, "vudivodu://QRScanner?cardKey=intact")));
    for (const auto& state : states()) EXPECT_NE(state, "error");
}

TEST_F(CameraScanner, StartWithoutIndexUsesCameraZeroInEveryStatus) {
    install_fake_cameras({camera_showing("Front desk", FrameFormat::grey, {card("card")})});
    for (auto args : {Json::object(), Json{{"deviceIndex", nullptr}}}) {
        auto running = start(args);
        EXPECT_EQ(running["state"], "running");
        (void)call("qr_scanner_stop");
        ASSERT_TRUE(wait_until([] { return fake_camera_use().open == 0; }, 5s));
    }
    ASSERT_TRUE(wait_for_statuses(8));
    for (const auto& status : statuses()) {
        if (status["state"] == "idle") {
            EXPECT_TRUE(status["deviceIndex"].is_null()) << status.dump();
            EXPECT_TRUE(status["deviceName"].is_null()) << status.dump();
        } else {
            EXPECT_EQ(status["deviceIndex"], 0) << status.dump();
        }
    }
    EXPECT_EQ(states(), (std::vector<std::string>{"starting", "running", "idle", "idle", "starting",
                                                  "running", "idle", "idle"}))
        << "a stop of a running camera: the command's idle, then the worker's";
}

TEST_F(CameraScanner, RunningScannerIsNotRestarted) {
    install_fake_cameras({camera_showing("First", FrameFormat::grey, {card("one")}),
                          camera_showing("Second", FrameFormat::grey, {card("two")})});
    auto running = start({{"deviceIndex", 0}});
    ASSERT_EQ(running["state"], "running");
    EXPECT_EQ(start({{"deviceIndex", 1}}), running);
    EXPECT_EQ(*call("qr_scanner_status"), running) << "stored as replied, checkedAt included";
    EXPECT_EQ(states(), (std::vector<std::string>{"starting", "running"}));
}

TEST_F(CameraScanner, CameraThatCannotStartIsAnErrorStatus) {
    FakeCamera missing_files;
    missing_files.name = "Broken";
    missing_files.caps = frame_caps(FrameFormat::grey, 330, 250);
    missing_files.location = (test_app.data_dir() / "nothing-%04d.bin").string();
    install_fake_cameras({missing_files});

    struct Case {
        std::uint32_t index;
        std::string error;
    };
    for (const auto& test : {Case{7, "there is no camera with index 7"}, Case{0, ""}}) {
        const auto seen = statuses().size();
        auto reply = start({{"deviceIndex", test.index}});
        EXPECT_EQ(reply["state"], "error");
        EXPECT_EQ(reply["deviceIndex"], test.index);
        EXPECT_TRUE(reply["deviceName"].is_null());
        ASSERT_TRUE(reply["error"].is_string());
        if (!test.error.empty()) {
            EXPECT_EQ(reply["error"], test.error);
        }
        EXPECT_FALSE(reply["error"].get<std::string>().empty());
        const auto now = statuses();
        ASSERT_EQ(now.size(), seen + 2);
        EXPECT_EQ(now[seen]["state"], "starting");
        EXPECT_EQ(now[seen + 1], reply);
        EXPECT_EQ(*call("qr_scanner_status"), reply);
    }
}

TEST_F(CameraScanner, StopWithNothingRunningStoresAndBroadcastsIdle) {
    auto initial = *call("qr_scanner_status");
    EXPECT_EQ(initial["state"], "idle");
    auto stopped = *call("qr_scanner_stop");
    EXPECT_EQ(stopped["state"], "idle");
    EXPECT_GE(stopped["checkedAt"].get<std::uint64_t>(), initial["checkedAt"].get<std::uint64_t>());
    EXPECT_EQ(statuses(), std::vector<Json>{stopped});
    EXPECT_EQ(*call("qr_scanner_status"), stopped);
}

TEST_F(CameraScanner, PoisonedRecordRefusesStartsAndStillBroadcasts) {
    install_fake_cameras({camera_showing("Front desk", FrameFormat::grey, {card("card")})});
    EXPECT_THROW(
        (void)scanner().record.with([](auto&) -> int { throw std::runtime_error("a holder failed"); }),
        std::runtime_error);
    const auto before = kelto_lib::unix_millis();

    auto start = call("qr_scanner_start");
    ASSERT_FALSE(start);
    EXPECT_EQ(start.error(), "scanner state poisoned");
    EXPECT_TRUE(statuses().empty());
    EXPECT_EQ(fake_camera_use().most_open, 0) << "no worker starts";

    auto stopped = *call("qr_scanner_stop");
    EXPECT_EQ(stopped["state"], "idle");
    EXPECT_EQ(statuses(), std::vector<Json>{stopped}) << "storing is skipped, the broadcast is not";
    auto status = *call("qr_scanner_status");
    EXPECT_EQ(status["state"], "idle");
    EXPECT_GE(status["checkedAt"].get<std::uint64_t>(), before) << "a fresh idle status";
}

TEST_F(CameraScanner, UnpluggedCameraEndsInAnErrorWithItsName) {
    auto camera = camera_showing("Unplugged", FrameFormat::grey, {card("a"), card("b")});
    camera.loop = false;
    install_fake_cameras({camera});
    ASSERT_EQ(start()["state"], "running");
    // 30 failed grabs of a stream that has ended, 20 ms apart.
    ASSERT_TRUE(wait_for_statuses(3, 5s));
    auto failed = statuses().back();
    EXPECT_EQ(failed["state"], "error");
    EXPECT_EQ(failed["deviceIndex"], 0);
    EXPECT_EQ(failed["deviceName"], "Unplugged");
    EXPECT_EQ(failed["error"], "the camera stream ended");
    EXPECT_EQ(*call("qr_scanner_status"), failed);
    EXPECT_EQ(start()["state"], "running") << "a worker that failed on its own leaves the way open";
}

TEST_F(CameraScanner, TheClosestListedFormatIsAskedForExactly) {
    const auto picture = card("card", 640, 360);
    const auto stream = frame_caps(FrameFormat::grey, 640, 360);
    auto closest_streams = camera_showing("Closest streams", FrameFormat::grey, {picture});
    closest_streams.listed_caps = frame_caps(FrameFormat::grey, 320, 180) + ";" + stream;
    auto other_streams = camera_showing("Other streams", FrameFormat::grey, {picture});
    other_streams.listed_caps = stream + ";" + frame_caps(FrameFormat::grey, 1280, 720);
    install_fake_cameras({closest_streams, other_streams});

    EXPECT_EQ(start({{"deviceIndex", 0}})["state"], "running");
    (void)call("qr_scanner_stop");
    ASSERT_TRUE(wait_until([] { return fake_camera_use().open == 0; }, 5s));
    // Asking for 1280 × 720 of a camera that streams 640 × 360 cannot be met.
    EXPECT_EQ(start({{"deviceIndex", 1}})["state"], "error");
}

TEST_F(CameraScanner, ProcessExitsCleanlyWhileTheCameraRuns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto busy = camera_showing("Front desk", FrameFormat::mjpeg, {card("one"), card("two")});
    busy.frame_interval = 1ms;
    EXPECT_EXIT(
        {
            install_fake_cameras({busy});
            if (start()["state"] != "running") std::_Exit(3);
            // Decoding all the while: the codes alternate, so every frame is announced.
            if (!test_app.wait_for_events(kelto_lib::hardware::qr_scan_event, 10, 5s)) std::_Exit(4);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CameraScanner, ArgumentsAndTheSmallCommands) {
    install_fake_cameras({camera_showing("Front desk", FrameFormat::grey, {card("card")}),
                          camera_showing("Gate", FrameFormat::rgb, {card("card")})});

    auto refused = call("qr_scanner_start", {{"deviceIndex", "0"}});
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("deviceIndex"), std::string::npos) << refused.error();
    EXPECT_FALSE(call("qr_scanner_start", {{"deviceIndex", -1}}));
    EXPECT_TRUE(statuses().empty()) << "no worker starts on a refused argument";

    for (auto args : {Json{{"raw", "vudivodu://QRScanner?cardKey=1"}}, Json{{"raw", ""}}}) {
        auto simulated = call("qr_scanner_simulate", args);
        ASSERT_FALSE(simulated);
        EXPECT_EQ(simulated.error(), "Scan simulation is only available in development builds");
    }
    auto without_raw = call("qr_scanner_simulate");
    ASSERT_FALSE(without_raw);
    EXPECT_NE(without_raw.error(), "Scan simulation is only available in development builds");
    EXPECT_TRUE(scans().empty());

    EXPECT_EQ(*call("camera_permission"), Json(true));

    auto devices = *call("qr_scanner_devices");
    ASSERT_TRUE(devices.is_array());
    ASSERT_GE(devices.size(), 2u);
    EXPECT_EQ(
        devices[0].dump(),
        Json({{"index", 0}, {"name", "Front desk"}, {"description", devices[0]["description"]}}).dump());
    EXPECT_NE(devices[0]["description"].get<std::string>().find("frame-%04d.bin"), std::string::npos);
    EXPECT_EQ(devices[1]["index"], 1);
    EXPECT_EQ(devices[1]["name"], "Gate");
}

}  // namespace
}  // namespace kelto_test
