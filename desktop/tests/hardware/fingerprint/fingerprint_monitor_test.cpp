#include "hardware/fingerprint/fingerprint_monitor.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "support/reader_fixture.hpp"

namespace kelto_lib::hardware::fingerprint {
namespace {

using namespace std::chrono_literals;

class FingerprintMonitor : public kelto_test::ReaderTest {
protected:
    void SetUp() override {
        monitor = std::thread([this] { fingerprint_monitor_loop(test_app.app(), 20ms, stop); });
    }
    void TearDown() override {
        stop.request_stop();
        monitor.join();
        ReaderTest::TearDown();
    }
    std::vector<std::string> states() {
        std::vector<std::string> words;
        for (const auto& event : test_app.events_named("hardware://fingerprint-status"))
            words.push_back(event.payload["state"]);
        return words;
    }
    std::size_t probes() {
        auto calls = reader.calls();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), "ZKFPM_Init"));
    }

    StopFlag stop;
    std::thread monitor;
};

TEST_F(FingerprintMonitor, AnnouncesEachChangeOfStateOnce) {
    ASSERT_TRUE(test_app.wait_for_events("hardware://fingerprint-status", 1, 2s));
    // A second reader changes the count only: no news.
    reader.set_readers(2);
    auto seen = probes();
    ASSERT_TRUE(kelto_test::eventually([&] { return probes() >= seen + 3; }, 2s));
    reader.set_readers(0);
    ASSERT_TRUE(test_app.wait_for_events("hardware://fingerprint-status", 2, 2s));
    reader.set_readers(1);
    ASSERT_TRUE(test_app.wait_for_events("hardware://fingerprint-status", 3, 2s));
    use_fingerprint_sdk_library("/nonexistent/libzkfp.so");
    ASSERT_TRUE(test_app.wait_for_events("hardware://fingerprint-status", 4, 2s));
    EXPECT_EQ(states(), (std::vector<std::string>{"ready", "disconnected", "ready", "driverMissing"}));
    auto stored = test_app.app().state<Fingerprint>()->status.with(
        [](std::optional<FingerprintStatus>& status) { return status; });
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ(to_json(**stored), test_app.events_named("hardware://fingerprint-status").back().payload);
}

TEST_F(FingerprintMonitor, LeavesAHeldOrWatchedReaderAlone) {
    ASSERT_TRUE(test_app.wait_for_events("hardware://fingerprint-status", 1, 2s));
    ASSERT_EQ(open_fingerprint_device().state, FingerprintState::ready);
    reader.set_readers(0);
    reader.forget_calls();
    std::this_thread::sleep_for(150ms);
    close_fingerprint_device();
    WATCH_RUNNING.store(true);
    std::this_thread::sleep_for(150ms);
    WATCH_RUNNING.store(false);
    EXPECT_EQ(probes(), 0u);
    EXPECT_EQ(states().size(), 1u);
    // Free again, the unplugged reader is announced.
    EXPECT_TRUE(test_app.wait_for_events("hardware://fingerprint-status", 2, 2s));
}

}  // namespace
}  // namespace kelto_lib::hardware::fingerprint
