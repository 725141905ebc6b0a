#include "hardware/camera/repeat_filter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kelto_lib::hardware::camera::RepeatFilter;
using std::chrono::milliseconds;

const RepeatFilter::Instant start{};

RepeatFilter::Instant at(int ms) {
    return start + milliseconds(ms);
}

TEST(RepeatFilter, CardHeldForTenSecondsIsAnnouncedEveryFourSeconds) {
    RepeatFilter filter;
    std::vector<int> announced;
    for (int ms = 0; ms <= 10'000; ms += 130)
        if (filter.admit("card", at(ms))) announced.push_back(ms);
    EXPECT_EQ(announced, (std::vector<int>{0, 4030, 8060}));
}

TEST(RepeatFilter, RepeatEndsAtFourWholeSeconds) {
    RepeatFilter filter;
    ASSERT_TRUE(filter.admit("card", at(0)));
    EXPECT_FALSE(filter.admit("card", at(3999)));
    EXPECT_TRUE(filter.admit("card", at(4000)));
    EXPECT_FALSE(filter.admit("card", at(4001))) << "the memory moved to the last announcement";
}

TEST(RepeatFilter, OnlyTheLastTextIsRemembered) {
    RepeatFilter filter;
    ASSERT_TRUE(filter.admit("first", at(0)));
    EXPECT_FALSE(filter.admit("first", at(2000))) << "back in view within 4 s";
    EXPECT_TRUE(filter.admit("second", at(2500)));
    EXPECT_TRUE(filter.admit("first", at(3000))) << "another code came in between";
    // Two codes in view at once: both at every frame.
    for (int ms = 3100; ms < 3500; ms += 130) {
        EXPECT_TRUE(filter.admit("second", at(ms)));
        EXPECT_TRUE(filter.admit("first", at(ms)));
    }
}

TEST(RepeatFilter, TextsDifferingInOneByteAreDifferent) {
    RepeatFilter filter;
    ASSERT_TRUE(filter.admit("card-1", at(0)));
    EXPECT_TRUE(filter.admit("card-1 ", at(10)));
    EXPECT_TRUE(filter.admit("Card-1 ", at(20)));
}

}  // namespace
