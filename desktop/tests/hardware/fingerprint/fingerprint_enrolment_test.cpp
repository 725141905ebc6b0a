#include "hardware/fingerprint/fingerprint_enrolment.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <stdexcept>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "support/reader_fixture.hpp"
#include "support/ridge_image.hpp"

namespace kelto_lib::hardware::fingerprint {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;
using ::testing::AnyOf;
using ::testing::IsEmpty;
using ::testing::Not;

class FingerprintEnrolment : public kelto_test::ReaderTest {
protected:
    std::vector<Json> progress() {
        std::vector<Json> payloads;
        for (const auto& event : test_app.events_named("hardware://fingerprint-progress"))
            payloads.push_back(event.payload);
        return payloads;
    }
    void open_reader() { ASSERT_EQ(open_fingerprint_device().state, FingerprintState::ready); }
};

TEST_F(FingerprintEnrolment, ThreeCapturesMakeAThreeViewTemplate) {
    reader.place_finger(kelto_test::draw_ridges(300, 400, 60, kelto_test::sample_forks()));
    open_reader();
    auto enrolled = command("fingerprint_enrol");
    ASSERT_TRUE(enrolled) << enrolled.error();
    EXPECT_EQ(enrolled->dump().substr(0, 13), R"({"template":")");
    // The view count 3 opens the text.
    EXPECT_EQ((*enrolled)["template"].get<std::string>().rfind("AwAAAA", 0), 0u);
    EXPECT_EQ((*enrolled)["version"], "nbis-1");
    EXPECT_EQ((*enrolled)["quality"], nullptr);
    // Every progress event went out before the reply, in order.
    std::vector<Json> expected;
    for (int captured = 1; captured <= 3; ++captured)
        expected.push_back(
            Json{{"captured", captured}, {"required", 3}, {"quality", nullptr}, {"error", nullptr}});
    EXPECT_EQ(progress(), expected);
    // The reader stays open for the dialog to close.
    EXPECT_TRUE(open_image_size());
}

TEST_F(FingerprintEnrolment, WithoutAnOpenReaderItFailsAtOnce) {
    auto before = steady_clock::now();
    auto enrolled = command("fingerprint_enrol");
    ASSERT_FALSE(enrolled);
    EXPECT_EQ(enrolled.error(), "not-open");
    EXPECT_LT(steady_clock::now() - before, 1s);
    EXPECT_THAT(progress(), IsEmpty());
}

TEST_F(FingerprintEnrolment, ImagesWithoutMinutiaeAreCapturesThatDiffer) {
    reader.place_finger(kelto_test::blank_image(300, 400));
    open_reader();
    auto enrolled = command("fingerprint_enrol");
    ASSERT_FALSE(enrolled);
    EXPECT_EQ(enrolled.error(), "captures-differ");
    EXPECT_EQ(progress().size(), 3u);
}

TEST_F(FingerprintEnrolment, AbsurdImageSizesGiveNoTemplateAndNoCrash) {
    reader.place_finger(kelto_test::draw_ridges(300, 400, 60, kelto_test::sample_forks()));
    reader.report_size(2147483647, 2147483647);
    open_reader();
    auto enrolled = command("fingerprint_enrol");
    ASSERT_FALSE(enrolled);
    EXPECT_EQ(enrolled.error(), "captures-differ");
}

TEST_F(FingerprintEnrolment, NoFingerBeforeTheDeadlineIsATimeout) {
    open_reader();
    auto before = steady_clock::now();
    auto enrolled = command("fingerprint_enrol", {{"timeoutSeconds", 1}});
    ASSERT_FALSE(enrolled);
    EXPECT_EQ(enrolled.error(), "timeout");
    EXPECT_GE(steady_clock::now() - before, 1s);
    auto calls = reader.calls();
    EXPECT_GE(std::count(calls.begin(), calls.end(), "ZKFPM_AcquireFingerprint"), 5);
}

TEST_F(FingerprintEnrolment, AReaderClosedMeanwhileEndsTheWait) {
    open_reader();
    // No time-out given: 60 s, far more than this test waits.
    auto enrolled = std::async(std::launch::async, [&] {
        return command("fingerprint_enrol", {{"timeoutSeconds", nullptr}});
    });
    ASSERT_EQ(enrolled.wait_for(700ms), std::future_status::timeout);
    ASSERT_TRUE(command("fingerprint_close"));
    ASSERT_EQ(enrolled.wait_for(2s), std::future_status::ready);
    auto outcome = enrolled.get();
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), "not-open");
}

TEST_F(FingerprintEnrolment, BadTimeOutsAreRefusedWithTheirOwnTexts) {
    open_reader();
    auto huge = command("fingerprint_enrol", {{"timeoutSeconds", std::numeric_limits<std::uint64_t>::max()}});
    ASSERT_FALSE(huge);
    EXPECT_THAT(huge.error(), Not(AnyOf("open-failed", "not-open", "timeout", "captures-differ")));
    auto negative = command("fingerprint_enrol", {{"timeoutSeconds", -1}});
    ASSERT_FALSE(negative);
    EXPECT_THAT(negative.error(), ::testing::HasSubstr("timeoutSeconds"));
    EXPECT_THAT(progress(), IsEmpty());
}

TEST_F(FingerprintEnrolment, AnUnusableSlotIsAnOpenFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            open_reader();
            try {
                (void)FINGERPRINT_DEVICE.with(
                    [](FingerprintDevice&) -> int { throw std::runtime_error("failed"); });
            } catch (const std::runtime_error&) {
            }
            auto enrolled = enrol_fingerprint(test_app.app(), 5);
            std::fprintf(stderr, "enrolment: %s\n", enrolled ? "done" : enrolled.error().c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "enrolment: open-failed");
}

}  // namespace
}  // namespace kelto_lib::hardware::fingerprint
