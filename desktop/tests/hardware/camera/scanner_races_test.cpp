#include <gtest/gtest.h>

#include <thread>

#include "hardware/camera/scanner_fixture.hpp"

namespace kelto_test {
namespace {

/// Starts, stops and hand-overs between workers; run under ThreadSanitizer too.
class CameraRaces : public ScannerFixture {
protected:
    void SetUp() override {
        install_fake_cameras({camera_showing("Front desk", FrameFormat::grey, {card("card")})});
    }

    /// The statuses broadcast since the last `starting`.
    std::vector<std::string> states_since_last_start() const {
        auto all = states();
        auto last = std::find(all.rbegin(), all.rend(), "starting");
        return {last.base(), all.end()};
    }

    /// What the page saw last is what is stored.
    void expect_page_agrees() {
        auto broadcast = statuses();
        ASSERT_FALSE(broadcast.empty());
        EXPECT_EQ(*call("qr_scanner_status"), broadcast.back());
    }
};

TEST_F(CameraRaces, OverlappingStartsLeaveOneWorker) {
    std::vector<Json> replies(4);
    std::vector<std::thread> callers;
    for (auto& reply : replies) callers.emplace_back([&] { reply = start({{"deviceIndex", 0}}); });
    for (auto& caller : callers) caller.join();

    for (const auto& reply : replies) {
        EXPECT_EQ(reply["state"], "running");
        EXPECT_EQ(reply, replies.front()) << "later starts answer with the running status";
    }
    EXPECT_EQ(states(), (std::vector<std::string>{"starting", "running"}));
    EXPECT_EQ(fake_camera_use().most_open, 1);
    (void)call("qr_scanner_stop");
    EXPECT_TRUE(wait_until([] { return fake_camera_use().open == 0; }, 5s)) << "no worker was orphaned";
}

TEST_F(CameraRaces, StopThenStartFindsTheCameraReleased) {
    for (int round = 0; round < 5; ++round) {
        ASSERT_EQ(start()["state"], "running") << "round " << round;
        (void)call("qr_scanner_stop");
    }
    ASSERT_EQ(start()["state"], "running");
    EXPECT_EQ(fake_camera_use().most_open, 1) << "a new worker opened the camera while the old one held it";
}

TEST_F(CameraRaces, ReplacedWorkerPublishesNothing) {
    for (int round = 0; round < 5; ++round) {
        ASSERT_EQ(start()["state"], "running");
        (void)call("qr_scanner_stop");
        ASSERT_EQ(start()["state"], "running");
        std::this_thread::sleep_for(100ms);  // time for a stray idle to land
        EXPECT_EQ(states_since_last_start(), std::vector<std::string>{"running"}) << "round " << round;
        expect_page_agrees();
        (void)call("qr_scanner_stop");
    }
}

/// A camera whose first frame takes a second, as some do while they adjust.
class CameraRacesWithSlowCamera : public CameraRaces {
protected:
    CameraRacesWithSlowCamera() : CameraRaces() {}

    void SetUp() override {
        auto slow = camera_showing("Slow", FrameFormat::grey, {card("card")});
        slow.frame_interval = 1s;
        install_fake_cameras({slow});
    }
};

TEST_F(CameraRacesWithSlowCamera, StopDuringAStartWins) {
    Json reply;
    std::thread caller([&] { reply = start(); });
    ASSERT_TRUE(wait_for_statuses(1));
    auto stopped = *call("qr_scanner_stop");
    caller.join();

    EXPECT_EQ(reply["state"], "idle") << reply.dump();
    EXPECT_TRUE(wait_until([] { return fake_camera_use().open == 0; }, 5s))
        << "the start's worker was told to end";
    EXPECT_EQ(states().front(), "starting");
    for (std::size_t i = 1; i < states().size(); ++i) EXPECT_EQ(states()[i], "idle") << i;
    expect_page_agrees();
}

}  // namespace

/// Starts give up long before the slow camera's first frame.
class CameraRacesWithShortStarts : public ScannerFixture {
protected:
    CameraRacesWithShortStarts() : ScannerFixture({400ms, 20ms, 200ms}) {}
};

TEST_F(CameraRacesWithShortStarts, LateWorkerHasTheLastWord) {
    auto slow = camera_showing("Slow", FrameFormat::grey, {card("card")});
    slow.frame_interval = 1s;
    install_fake_cameras({slow});

    auto reply = start();
    EXPECT_EQ(reply["state"], "error");
    EXPECT_EQ(reply["error"], "The camera did not start in time");
    EXPECT_EQ(reply["deviceIndex"], 0);
    // The worker opens the camera after all, finds its flag set and ends with an idle status.
    ASSERT_TRUE(wait_for_statuses(3, 5s));
    EXPECT_EQ(states(), (std::vector<std::string>{"starting", "error", "idle"}));
    EXPECT_EQ(*call("qr_scanner_status"), statuses().back());
    EXPECT_TRUE(scans().empty());
}

}  // namespace kelto_test
