#include "updater/update_progress.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kelto_lib::updater {
namespace {

TEST(ProgressStep, IsAHundredthOfTheTotalButAtLeast64KiB) {
    EXPECT_EQ(progress_step(10'000'000), 100'000u);
    EXPECT_EQ(progress_step(1'000'000), 65'536u);
    EXPECT_EQ(progress_step(0), 65'536u);
    EXPECT_EQ(progress_step(std::nullopt), 524'288u);
}

std::vector<UpdateProgress> feed(ProgressMeter& meter, std::uint64_t bytes, std::uint64_t chunk) {
    std::vector<UpdateProgress> events;
    for (std::uint64_t sent = 0; sent < bytes; sent += chunk)
        if (auto event = meter.add(std::min(chunk, bytes - sent))) events.push_back(*event);
    return events;
}

TEST(ProgressMeter, ReportsOncePerStepWithAKnownTotal) {
    ProgressMeter meter(10'000'000);
    auto events = feed(meter, 10'000'000, 1'000);
    ASSERT_EQ(events.size(), 100u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].downloaded, (i + 1) * 100'000);
        EXPECT_DOUBLE_EQ(*events[i].percent, static_cast<double>(i + 1));
        EXPECT_EQ(events[i].total, 10'000'000u);
    }
    EXPECT_FALSE(events.back().done);

    auto last = meter.finish();
    EXPECT_EQ(last.downloaded, 10'000'000u);
    EXPECT_EQ(last.percent, 100.0);
    EXPECT_TRUE(last.done);
}

TEST(ProgressMeter, SmallerThanOneStepGivesNoIntermediateEvent) {
    ProgressMeter meter(60'000);
    EXPECT_TRUE(feed(meter, 60'000, 1'000).empty());
}

TEST(ProgressMeter, WithoutATotalReportsEvery512KiBWithoutPercent) {
    ProgressMeter meter(std::nullopt);
    auto events = feed(meter, 3 * 524'288 + 10, 4'096);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].downloaded, 524'288u);
    EXPECT_FALSE(events[0].percent.has_value());
    EXPECT_FALSE(events[0].total.has_value());
    EXPECT_EQ(meter.finish().percent, 100.0);
}

TEST(UpdateProgressJson, KeepsKeyOrderAndWritesMissingValuesAsNull) {
    EXPECT_EQ(to_json(UpdateProgress{5, 10, 50.0, false}).dump(),
              R"({"downloaded":5,"total":10,"percent":50.0,"done":false})");
    EXPECT_EQ(to_json(UpdateProgress{5, std::nullopt, std::nullopt, false}).dump(),
              R"({"downloaded":5,"total":null,"percent":null,"done":false})");
    EXPECT_EQ(to_json(UpdateProgress{5, 0, std::numeric_limits<double>::infinity(), false}).dump(),
              R"({"downloaded":5,"total":0,"percent":null,"done":false})");
    EXPECT_EQ(to_json(UpdateProgress{0, 0, std::numeric_limits<double>::quiet_NaN(), false}).dump(),
              R"({"downloaded":0,"total":0,"percent":null,"done":false})");
    EXPECT_EQ(to_json(UpdateProgress{7, 7, 100.0, true}).dump(),
              R"({"downloaded":7,"total":7,"percent":100.0,"done":true})");
}

}  // namespace
}  // namespace kelto_lib::updater
