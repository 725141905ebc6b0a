#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "hardware/fingerprint/fingerprint_status.hpp"
#include "support/reader_fixture.hpp"

namespace kelto_lib::hardware::fingerprint {
namespace {

using ::testing::IsEmpty;

class FingerprintCommands : public kelto_test::ReaderTest {
protected:
    std::optional<FingerprintStatus> stored() {
        auto status = test_app.app().state<Fingerprint>()->status.with(
            [](std::optional<FingerprintStatus>& value) { return value; });
        return status ? *status : std::nullopt;
    }
    std::vector<Json> broadcasts() {
        std::vector<Json> payloads;
        for (const auto& event : test_app.events_named("hardware://fingerprint-status"))
            payloads.push_back(event.payload);
        return payloads;
    }
};

TEST_F(FingerprintCommands, StatusProbesAfreshUntilSomethingIsPublished) {
    use_fingerprint_sdk_library("/nonexistent/libzkfp.so");
    auto first = command("fingerprint_status");
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ((*first)["state"], "driverMissing");
    EXPECT_EQ((*first)["error"], "driver-missing");
    EXPECT_FALSE(stored());
    EXPECT_THAT(broadcasts(), IsEmpty());

    use_fingerprint_sdk_library(KELTO_FAKE_ZKFP_LIBRARY);
    auto refreshed = command("fingerprint_refresh");
    ASSERT_TRUE(refreshed);
    // Keys in their order, the stamp as a plain number.
    std::vector<std::string> keys;
    for (const auto& item : refreshed->items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"state", "deviceName", "deviceCount", "error", "checkedAt"}));
    EXPECT_EQ((*refreshed)["state"], "ready");
    EXPECT_TRUE((*refreshed)["checkedAt"].is_number_unsigned());
    EXPECT_EQ(broadcasts(), std::vector<Json>{*refreshed});

    // From now on the stored record comes back unchanged, stamp included, and nothing is probed.
    reader.set_readers(0);
    reader.forget_calls();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto again = command("fingerprint_status");
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *refreshed);
    EXPECT_THAT(reader.calls(), IsEmpty());
    EXPECT_EQ(broadcasts().size(), 1u);
}

TEST_F(FingerprintCommands, OpenAndCloseHandTheReaderOverAndPublish) {
    auto opened = command("fingerprint_open");
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["state"], "ready");
    EXPECT_EQ((*opened)["deviceName"], reader_name);
    EXPECT_EQ((*opened)["deviceCount"], 1);
    EXPECT_TRUE(open_image_size());

    WATCH_PAUSED.store(true);
    auto closed = command("fingerprint_close");
    ASSERT_TRUE(closed);
    EXPECT_FALSE(WATCH_PAUSED.load());
    EXPECT_FALSE(open_image_size());
    // The probe after the close finds the reader free again: counted, but not named.
    EXPECT_EQ((*closed)["state"], "ready");
    EXPECT_EQ((*closed)["deviceName"], nullptr);
    EXPECT_EQ(broadcasts(), (std::vector<Json>{*opened, *closed}));
    EXPECT_EQ(to_json(*stored()), *closed);
}

TEST_F(FingerprintCommands, AFailedOpenIsAStatusNotAFailure) {
    reader.refuse_open(true);
    auto opened = command("fingerprint_open");
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["state"], "error");
    EXPECT_EQ((*opened)["error"], "open-failed");
    EXPECT_EQ((*opened)["deviceName"], nullptr);
    EXPECT_EQ((*opened)["deviceCount"], 0);
}

TEST_F(FingerprintCommands, TheWatchMakesTheReaderBusyUntilStopped) {
    reader.set_readers(0);
    auto started = command("fingerprint_watch_start");
    ASSERT_TRUE(started);
    EXPECT_EQ((*started)["state"], "ready");
    EXPECT_EQ((*started)["deviceName"], reader_name);
    EXPECT_EQ((*started)["deviceCount"], 1);
    auto refreshed = command("fingerprint_refresh");
    EXPECT_EQ((*refreshed)["state"], "ready");

    auto stopped = command("fingerprint_watch_stop");
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(WATCH_RUNNING.load());
    EXPECT_EQ((*stopped)["state"], "disconnected");
    EXPECT_EQ(broadcasts().size(), 3u);
}

TEST_F(FingerprintCommands, AnUnusableRecordIsNotWrittenButTheNewsGoesOut) {
    auto& record = *test_app.app().state<Fingerprint>();
    try {
        (void)record.status.with(
            [](std::optional<FingerprintStatus>&) -> int { throw std::runtime_error("failed"); });
    } catch (const std::runtime_error&) {
    }
    auto refreshed = command("fingerprint_refresh");
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(broadcasts(), std::vector<Json>{*refreshed});
    // Status answers a fresh probe, as with nothing stored.
    reader.set_readers(0);
    auto status = command("fingerprint_status");
    ASSERT_TRUE(status);
    EXPECT_EQ((*status)["state"], "disconnected");
}

}  // namespace
}  // namespace kelto_lib::hardware::fingerprint
