#include "shell/guarded.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelto_lib {
namespace {

TEST(Guarded, a_throwing_access_poisons_every_later_access) {
    Guarded<int> value(1);
    ASSERT_TRUE(value.with([](int& v) { v = 2; }));
    EXPECT_THROW((void)value.with([](int& v) {
        v = 3;
        throw std::runtime_error("half-written");
    }),
                 std::runtime_error);
    EXPECT_TRUE(value.poisoned());
    auto read = value.with([](int& v) { return v; });
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "poisoned");
}

}  // namespace
}  // namespace kelto_lib
