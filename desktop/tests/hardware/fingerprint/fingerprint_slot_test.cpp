#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "support/reader_fixture.hpp"

namespace kelto_lib::hardware::fingerprint {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

const Calls probe_calls = {"ZKFPM_Init", "ZKFPM_GetDeviceCount", "ZKFPM_Terminate"};
const Calls open_calls = {"ZKFPM_Init", "ZKFPM_GetDeviceCount", "ZKFPM_OpenDevice",
                          "ZKFPM_GetCaptureParamsEx"};
const Calls close_calls = {"ZKFPM_CloseDevice", "ZKFPM_Terminate"};

void expect_status(const FingerprintStatus& status, const FingerprintStatus& expected, EpochMillis before) {
    EXPECT_EQ(to_json(status).dump(),
              to_json(FingerprintStatus{expected.state, expected.device_name, expected.device_count,
                                        expected.error, status.checked_at})
                  .dump());
    EXPECT_GE(status.checked_at, before);
    EXPECT_LE(status.checked_at, unix_millis());
}

class FingerprintSlot : public kelto_test::ReaderTest {};

TEST_F(FingerprintSlot, ProbesAndOpensAnswerWhatTheSdkSays) {
    const std::optional<std::string> no_text;
    struct Case {
        std::string name;
        std::function<void()> arrange;
        FingerprintStatus probed;
        Calls probe_calls;
        FingerprintStatus opened;
        Calls open_calls;
    };
    const Case cases[] = {
        {"no library",
         [] { use_fingerprint_sdk_library("/nonexistent/libzkfp.so"); },
         {FingerprintState::driverMissing, no_text, 0, "driver-missing"},
         {},
         {FingerprintState::driverMissing, no_text, 0, "driver-missing"},
         {}},
        {"a library that lacks a function",
         [] { use_fingerprint_sdk_library(KELTO_INCOMPLETE_ZKFP_LIBRARY); },
         {FingerprintState::driverMissing, no_text, 0, "driver-missing"},
         {},
         {FingerprintState::driverMissing, no_text, 0, "driver-missing"},
         {}},
        {"an SDK that cannot start",
         [&] { reader.set_init_result(-3); },
         {FingerprintState::error, no_text, 0, "start-failed"},
         {"ZKFPM_Init"},
         {FingerprintState::error, no_text, 0, "start-failed"},
         {"ZKFPM_Init"}},
        {"no reader",
         [&] { reader.set_readers(0); },
         {FingerprintState::disconnected, no_text, 0, no_text},
         probe_calls,
         {FingerprintState::disconnected, no_text, 0, no_text},
         {"ZKFPM_Init", "ZKFPM_GetDeviceCount", "ZKFPM_Terminate"}},
        {"a count below zero",
         [&] { reader.set_readers(-7); },
         {FingerprintState::disconnected, no_text, 0, no_text},
         probe_calls,
         {FingerprintState::disconnected, no_text, 0, no_text},
         {"ZKFPM_Init", "ZKFPM_GetDeviceCount", "ZKFPM_Terminate"}},
        {"a reader that will not open",
         [&] { reader.refuse_open(true); },
         {FingerprintState::ready, no_text, 1, no_text},
         probe_calls,
         {FingerprintState::error, no_text, 0, "open-failed"},
         {"ZKFPM_Init", "ZKFPM_GetDeviceCount", "ZKFPM_OpenDevice", "ZKFPM_Terminate"}},
        {"two readers",
         [&] { reader.set_readers(2); },
         {FingerprintState::ready, no_text, 2, no_text},
         probe_calls,
         {FingerprintState::ready, reader_name, 2, no_text},
         open_calls},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reader.reset();
        use_fingerprint_sdk_library(KELTO_FAKE_ZKFP_LIBRARY);
        c.arrange();

        auto before = unix_millis();
        expect_status(probe_fingerprint(), c.probed, before);
        EXPECT_EQ(reader.calls(), c.probe_calls);

        reader.forget_calls();
        before = unix_millis();
        auto opened = open_fingerprint_device();
        expect_status(opened, c.opened, before);
        EXPECT_EQ(reader.calls(), c.open_calls);

        // Only a ready open leaves a reader in the slot, and closing it is CloseDevice, Terminate.
        reader.forget_calls();
        EXPECT_EQ(open_image_size().has_value(), opened.state == FingerprintState::ready);
        close_fingerprint_device();
        EXPECT_EQ(reader.calls(), opened.state == FingerprintState::ready ? close_calls : Calls{});
        EXPECT_THAT(reader.violations(), IsEmpty());
    }
}

TEST_F(FingerprintSlot, OpeningAgainClosesTheFirstReaderFirst) {
    ASSERT_EQ(open_fingerprint_device().state, FingerprintState::ready);
    ASSERT_EQ(open_fingerprint_device().state, FingerprintState::ready);
    Calls expected = open_calls;
    expected.insert(expected.end(), close_calls.begin(), close_calls.end());
    expected.insert(expected.end(), open_calls.begin(), open_calls.end());
    EXPECT_EQ(reader.calls(), expected);
}

TEST_F(FingerprintSlot, ABusyReaderAnswersReadyWithoutTheSdk) {
    ASSERT_EQ(open_fingerprint_device().state, FingerprintState::ready);
    reader.forget_calls();
    EXPECT_TRUE(fingerprint_busy());
    auto before = unix_millis();
    expect_status(probe_fingerprint(), {FingerprintState::ready, reader_name, 1, std::nullopt}, before);
    close_fingerprint_device();

    // The watch being wanted is enough, even with no reader attached.
    reader.set_readers(0);
    WATCH_RUNNING.store(true);
    reader.forget_calls();
    expect_status(probe_fingerprint(), {FingerprintState::ready, reader_name, 1, std::nullopt}, before);
    EXPECT_THAT(reader.calls(), IsEmpty());
    WATCH_RUNNING.store(false);
    EXPECT_FALSE(fingerprint_busy());
}

TEST_F(FingerprintSlot, ReportedSizesAreKeptAndNeverBelowOne) {
    const std::tuple<long long, long long, std::uint64_t, std::uint64_t> cases[] = {
        {640, 480, 640, 480}, {0, -5, 1, 1}, {1, 2, 1, 2}, {2147483647, 2147483647, 2147483647, 2147483647}};
    for (auto [width, height, kept_width, kept_height] : cases) {
        reader.report_size(width, height);
        ASSERT_EQ(open_fingerprint_device().state, FingerprintState::ready);
        auto size = open_image_size();
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, kept_width);
        EXPECT_EQ(size->height, kept_height);
    }
}

TEST(FingerprintImageBuffer, IsTheImageWithinFixedBounds) {
    EXPECT_EQ(image_buffer_bytes({300, 400}), 307200u);
    EXPECT_EQ(image_buffer_bytes({1, 1}), 307200u);
    EXPECT_EQ(image_buffer_bytes({1000, 1000}), 1000000u);
    EXPECT_EQ(image_buffer_bytes({2147483647, 2147483647}), largest_image_bytes);
}

/// Leaves the slot's lock unusable, as a holder that failed half-way would.
void poison_slot() {
    try {
        (void)FINGERPRINT_DEVICE.with(
            [](FingerprintDevice&) -> int { throw std::runtime_error("holder failed"); });
    } catch (const std::runtime_error&) {
    }
}

TEST_F(FingerprintSlot, AnUnusableSlotHoldsNoReader) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child process, so that the slot stays usable for every other test.
    EXPECT_EXIT(
        {
            ASSERT_EQ(open_fingerprint_device().state, FingerprintState::ready);
            poison_slot();
            reader.forget_calls();
            auto probed = probe_fingerprint();
            auto probe_log = reader.calls();
            close_fingerprint_device();
            auto close_log = reader.calls().size() - probe_log.size();
            reader.forget_calls();
            auto opened = open_fingerprint_device();
            std::fprintf(
                stderr, "probe %s %s %zu, close %zu, open %s %s, size %s\n", to_json(probed).dump().c_str(),
                probe_log == probe_calls ? "probed" : "not probed", probe_log.size(), close_log,
                to_json(opened).dump().c_str(),
                reader.calls() == Calls{"ZKFPM_Init", "ZKFPM_GetDeviceCount", "ZKFPM_OpenDevice",
                                        "ZKFPM_GetCaptureParamsEx", "ZKFPM_CloseDevice", "ZKFPM_Terminate"}
                    ? "given back"
                    : "kept",
                open_image_size().error().c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "probe .*\"state\":\"ready\",\"deviceName\":null.* probed 3, close 0, open "
        ".*\"error\":\"open-failed\".* "
        "given back, size open-failed");
}

TEST_F(FingerprintSlot, TheStandInReportsMisuse) {
    void* library = ::dlopen(KELTO_FAKE_ZKFP_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr);
    auto call = [&](const char* name) { return reinterpret_cast<int (*)()>(::dlsym(library, name))(); };
    auto acquire = reinterpret_cast<AcquireFingerprintFunction>(::dlsym(library, "ZKFPM_AcquireFingerprint"));
    call("ZKFPM_Terminate");
    call("ZKFPM_Init");
    call("ZKFPM_Init");
    std::vector<std::uint8_t> image(16);
    std::vector<std::uint8_t> sdk_template(2048);
    std::uint32_t length = 2048;
    acquire(image.data(), image.data(), 16, sdk_template.data(), &length);
    call("ZKFPM_Terminate");
    ::dlclose(library);
    EXPECT_THAT(
        reader.violations(),
        ElementsAre("ZKFPM_Terminate without a started SDK", "ZKFPM_Init while the SDK is already started",
                    "ZKFPM_AcquireFingerprint on a handle that is not an open reader"));
    reader.reset();
}

}  // namespace
}  // namespace kelto_lib::hardware::fingerprint
