// Start, stop and hand-over races of the reader; `make native-test` also runs these under
// ThreadSanitizer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "hardware/fingerprint/fingerprint_watch.hpp"
#include "support/reader_fixture.hpp"
#include "support/ridge_image.hpp"

namespace kelto_lib::hardware::fingerprint {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

class FingerprintRaces : public kelto_test::ReaderTest {
protected:
    std::size_t scans() { return test_app.events_named("hardware://fingerprint-scan").size(); }
    std::vector<std::string> calls_after_last(const std::string& call) {
        auto calls = reader.calls();
        auto last = std::find(calls.rbegin(), calls.rend(), call);
        return {last.base(), calls.end()};
    }
};

TEST_F(FingerprintRaces, QuickStopsAndStartsNeverMakeASecondWatch) {
    reader.place_finger(kelto_test::draw_ridges(300, 400, 30, kelto_test::sample_forks()));
    ASSERT_TRUE(command("fingerprint_watch_start"));
    ASSERT_TRUE(kelto_test::eventually([] { return !WATCH_IDLE.load(); }, 3s));
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(command("fingerprint_watch_stop"));
        ASSERT_TRUE(command("fingerprint_watch_start"));
        // A thread that has just decided to end may not have left yet; a second watch never leaves.
        EXPECT_TRUE(kelto_test::eventually([] { return kelto_test::fingerprint_threads() <= 1; }, 1s))
            << "round " << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 7 % 50));
    }
    // The one thread still captures.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(kelto_test::fingerprint_threads(), 1);
    EXPECT_TRUE(test_app.wait_for_events("hardware://fingerprint-scan", 1, 3s));
}

TEST_F(FingerprintRaces, ProbesNeverOverlapAnotherThreadsReader) {
    // The stand-in reports any SDK call made during another one, an Init while started, and a
    // Terminate under an open reader: the test fails at its end if any happened.
    std::atomic<bool> done{false};
    std::thread prober([&] {
        while (!done.load()) (void)probe_fingerprint();
    });
    std::thread acquirer([&] {
        std::vector<std::uint8_t> image(image_buffer_bytes({300, 400}));
        std::vector<std::uint8_t> sdk_template(sdk_template_bytes);
        while (!done.load())
            (void)acquire_fingerprint(image, std::span<std::uint8_t, sdk_template_bytes>(sdk_template));
    });
    for (int round = 0; round < 100; ++round) {
        (void)open_fingerprint_device();
        if (round % 3 == 0) close_fingerprint_device();
    }
    done.store(true);
    prober.join();
    acquirer.join();
    close_fingerprint_device();
}

TEST_F(FingerprintRaces, ASlowWatchNeverClosesTheReaderOpenedForEnrolment) {
    // The capture lasts until the test shortens it.
    reader.set_acquire_delay(60s);
    ASSERT_TRUE(command("fingerprint_watch_start"));
    ASSERT_TRUE(kelto_test::eventually(
        [&] {
            auto calls = reader.calls();
            return std::find(calls.begin(), calls.end(), "ZKFPM_AcquireFingerprint") != calls.end();
        },
        3s));
    // The open asks the watch to let go and takes the reader once the capture under way ends; the
    // reader stand-in reports any overlap of the two.
    auto opening = std::async(std::launch::async, [&] { return command("fingerprint_open"); });
    std::this_thread::sleep_for(500ms);
    reader.set_acquire_delay(0ms);
    auto opened = opening.get();
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["state"], "ready");

    // The watch finished its capture and lets go of its own reader, not of this one.
    ASSERT_TRUE(kelto_test::eventually([] { return WATCH_IDLE.load(); }, 6s));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(open_image_size());
    EXPECT_THAT(calls_after_last("ZKFPM_OpenDevice"),
                ::testing::Not(::testing::Contains("ZKFPM_CloseDevice")));

    reader.place_finger(kelto_test::draw_ridges(300, 400, 75, kelto_test::sample_forks()));
    auto enrolled = command("fingerprint_enrol");
    EXPECT_TRUE(enrolled) << enrolled.error();
}

TEST_F(FingerprintRaces, TheWatchAndEnrolmentsTakeTurnsWithTheReader) {
    reader.place_finger(kelto_test::draw_ridges(300, 400, 30, kelto_test::sample_forks()));
    ASSERT_TRUE(command("fingerprint_watch_start"));
    ASSERT_TRUE(test_app.wait_for_events("hardware://fingerprint-scan", 1, 3s));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto before = steady_clock::now();
        auto opened = command("fingerprint_open");
        ASSERT_TRUE(opened);
        EXPECT_EQ((*opened)["state"], "ready");
        EXPECT_LT(steady_clock::now() - before, 2s);
        auto scans_while_open = scans();

        auto enrolled = command("fingerprint_enrol", {{"timeoutSeconds", 20}});
        EXPECT_TRUE(enrolled) << enrolled.error();
        EXPECT_EQ(scans(), scans_while_open) << "the watch captured during the enrolment";

        ASSERT_TRUE(command("fingerprint_close"));
        // The watch takes the reader back and scans the finger still on it.
        EXPECT_TRUE(test_app.wait_for_events("hardware://fingerprint-scan", scans_while_open + 1, 5s));
    }
}

}  // namespace
}  // namespace kelto_lib::hardware::fingerprint
