/*
 * Checks that build_perfect_hash gives a set of distinct strings one slot each with no gaps, and
 * that perfect_hash_slot finds the same slots from the seed and displacements alone. Duplicates
 * are reported as an error.
 */
#include "shell/perfect_hash.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kelto_lib::shell {
namespace {

TEST(PerfectHash, every_key_has_a_slot_of_its_own) {
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) names.push_back("/en/u/page" + std::to_string(i) + "/index.html");
    names.push_back("");
    // The views point into names, which must not grow any more from here on.
    const std::vector<std::string_view> keys(names.begin(), names.end());

    const auto built = build_perfect_hash(keys);
    ASSERT_TRUE(built);
    const PerfectHashIndex index{built->seed, built->displacements};
    std::set<std::size_t> slots;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto slot = perfect_hash_slot(index, keys[i], keys.size());
        EXPECT_EQ(slot, built->slots[i]);
        slots.insert(slot);
    }
    // 3001 different slots, the largest below 3001, means that 0 to 3000 are all used exactly
    // once.
    EXPECT_EQ(slots.size(), keys.size());
    EXPECT_LT(*slots.rbegin(), keys.size());

    // The same keys must give the same table, or repeated builds would differ.
    const auto again = build_perfect_hash(keys);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->displacements, built->displacements);
}

TEST(PerfectHash, duplicate_keys_are_refused) {
    const std::vector<std::string_view> keys = {"/a", "/b", "/a"};
    const auto built = build_perfect_hash(keys);
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error(), "duplicate key in a perfect hash: /a");
}

}  // namespace
}  // namespace kelto_lib::shell
