/*
 * Checks when a fingerprint scan is due, what a scan event carries, and how the running watch
 * behaves on a fake reader. The first two tests call plain functions with made-up times. The
 * fixture tests set up the reader, start the watch on the test app and then wait for events or
 * logged SDK calls, because the watch works on a thread of its own. Some of them also read or
 * clear the global flags WATCH_RUNNING and WATCH_PAUSED, which outlive a single start.
 */
#include "hardware/fingerprint/fingerprint_watch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "support/reader_fixture.hpp"
#include "support/ridge_image.hpp"

namespace kelto_lib::hardware::fingerprint {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;
using ::testing::IsEmpty;

TEST(FingerprintScanSpacing, AFingerLeftOnTheReaderIsScannedEveryThreeSeconds) {
    const steady_clock::time_point start{};
    // Empty until the first scan, which is why the pass at 0 ms is due at once.
    std::optional<steady_clock::time_point> last;
    std::vector<std::chrono::milliseconds> scans;
    // A capture pass every 120 ms for 10 s, each finding the finger.
    for (auto at = 0ms; at < 10s; at += 120ms) {
        // The function merely answers; the caller must store the time of the scan, or the next
        // pass would be due again.
        if (!scan_due(last, start + at, 3s)) continue;
        last = start + at;
        scans.push_back(at);
    }
    // 3000 ms is the 25th step of 120 ms, so a pass lands exactly on the interval: the pass at
    // 2880 ms is refused and the one at 3000 ms accepted. The bound is inclusive.
    EXPECT_EQ(scans, (std::vector<std::chrono::milliseconds>{0ms, 3000ms, 6000ms, 9000ms}));
    EXPECT_FALSE(scan_due(start, start + 2999ms, 3s));
}

TEST(FingerprintScanSpacing, TheScanCarriesOnlyTheTemplate) {
    // Comparing the dumped text pins the order of the keys and the explicit nulls too, not just
    // the values.
    EXPECT_EQ(
        fingerprint_scan("AQAAAA", 1700000000123).dump(),
        R"({"template":"AQAAAA","version":"nbis-1","studentId":null,"score":null,"candidates":0,"at":1700000000123})");
}

class FingerprintWatch : public kelto_test::ReaderTest {
protected:
    std::size_t scans() { return test_app.events_named("hardware://fingerprint-scan").size(); }
    // Lets a test wait for a number of SDK calls instead of sleeping for a guessed time.
    std::size_t count_of(const std::string& call) {
        auto calls = reader.calls();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(FingerprintWatch, AFingerGivesOneScanAndAKeptFingerNoMore) {
    reader.place_finger(kelto_test::draw_ridges(300, 400, 30, kelto_test::sample_forks()));
    start_fingerprint_watch(test_app.app());
    ASSERT_TRUE(test_app.wait_for_events("hardware://fingerprint-scan", 1, 3s));
    // Taken after the event has arrived, so the scan's own time can't be later than this.
    auto before = unix_millis();
    std::this_thread::sleep_for(1s);
    auto events = test_app.events_named("hardware://fingerprint-scan");
    ASSERT_EQ(events.size(), 1u);
    const auto& scan = events[0].payload;
    // One view: the view count 1 opens the text.
    EXPECT_EQ(scan["template"].get<std::string>().rfind("AQAAAA", 0), 0u);
    EXPECT_EQ(scan["version"], "nbis-1");
    EXPECT_LE(scan["at"].get<EpochMillis>(), before);
    // The watch never publishes a status of its own.
    EXPECT_THAT(test_app.events_named("hardware://fingerprint-status"), IsEmpty());
}

TEST_F(FingerprintWatch, AnImageWithoutMinutiaeNeitherScansNorDelaysTheNextFinger) {
    reader.place_finger(kelto_test::blank_image(300, 400));
    start_fingerprint_watch(test_app.app(), {.capture_pause = 20ms});
    // Five captures prove that the blank image was really looked at; without this wait, zero scans
    // could just mean that the watch had not begun.
    ASSERT_TRUE(kelto_test::eventually([&] { return count_of("ZKFPM_AcquireFingerprint") >= 5; }, 5s));
    EXPECT_EQ(scans(), 0u);
    reader.place_finger(kelto_test::draw_ridges(300, 400, 120, kelto_test::sample_forks()));
    // The wait is shorter than the three-second spacing above, so a blank image that counted as a
    // scan would make this time out.
    EXPECT_TRUE(test_app.wait_for_events("hardware://fingerprint-scan", 1, 2s));
}

TEST_F(FingerprintWatch, WithoutAReaderItRetriesAndPublishesNothing) {
    reader.set_readers(0);
    start_fingerprint_watch(test_app.app(), {.reopen_delay = 50ms});
    ASSERT_TRUE(kelto_test::eventually([&] { return count_of("ZKFPM_Init") >= 4; }, 5s));
    // With a reader count of zero, the watch must go back to waiting without trying to open
    // anything.
    EXPECT_EQ(count_of("ZKFPM_OpenDevice"), 0u);
    EXPECT_THAT(test_app.events(), IsEmpty());
    // Plugged in, the reader is taken at the next try.
    reader.set_readers(1);
    EXPECT_TRUE(kelto_test::eventually([&] { return count_of("ZKFPM_AcquireFingerprint") >= 1; }, 5s));
}

TEST_F(FingerprintWatch, AbsurdImageSizesFromTheSdkAreSurvived) {
    reader.place_finger(kelto_test::draw_ridges(300, 400, 30, kelto_test::sample_forks()));
    // 46341 × 46341 is 2,147,488,281, just past the largest signed 32-bit value, so a product
    // taken in 32 bits would overflow.
    const std::pair<long long, long long> sizes[] = {{2147483647, 2147483647}, {0, 0},         {-1, 400},
                                                     {1, 100000000},           {46341, 46341}, {4096, 4097}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " × " + std::to_string(height));
        reader.report_size(width, height);
        // Otherwise captures logged for the previous size would satisfy the wait below at once.
        reader.forget_calls();
        start_fingerprint_watch(test_app.app(), {.capture_pause = 10ms});
        ASSERT_TRUE(kelto_test::eventually([&] { return count_of("ZKFPM_AcquireFingerprint") >= 3; }, 5s));
        // Clearing the flag asks the thread to end. The next round must not start before it has
        // gone, or two sizes would overlap.
        WATCH_RUNNING.store(false);
        ASSERT_TRUE(kelto_test::eventually([] { return kelto_test::fingerprint_threads() == 0; }, 5s));
    }
    EXPECT_EQ(scans(), 0u);
}

TEST_F(FingerprintWatch, AThreadThatCannotStartLeavesTheWatchStopped) {
    // The third argument stands in for the thread starter; it fails without running the body it is
    // given.
    start_fingerprint_watch(
        test_app.app(), {},
        [](const std::string&, std::function<void()>) -> Expected<Done> { return fail("no threads"); });
    EXPECT_FALSE(WATCH_RUNNING.load());
    EXPECT_FALSE(fingerprint_busy());
    // The next start is not mistaken for one that is already running.
    start_fingerprint_watch(test_app.app());
    EXPECT_TRUE(WATCH_RUNNING.load());
    // Exactly one thread: the failed start left nothing behind.
    EXPECT_EQ(kelto_test::fingerprint_threads(), 1);
}

TEST_F(FingerprintWatch, PausingAStoppedWatchWaitsForNothing) {
    auto before = steady_clock::now();
    // False means that there was nothing to pause, so the caller has nothing to resume.
    EXPECT_FALSE(pause_fingerprint_watch());
    EXPECT_FALSE(WATCH_PAUSED.load());
    EXPECT_LT(steady_clock::now() - before, 50ms);
}

}  // namespace
}  // namespace kelto_lib::hardware::fingerprint
