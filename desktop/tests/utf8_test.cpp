#include "shell/utf8.hpp"

#include <gtest/gtest.h>

namespace kelto_lib::shell {
namespace {

constexpr const char* fffd = "\xEF\xBF\xBD";

TEST(Utf8, ill_formed_subparts_become_one_replacement_each) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const std::string r = fffd;
    const std::vector<Case> cases = {
        {"plain ascii", "plain ascii"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\x80", r},             // lone continuation byte
        {"a\xE2\x82", "a" + r},  // cut off at the end: one replacement
        {"\xE2\x82"
         "b",
         r + "b"},                            // cut off before ASCII, which survives
        {"\xC0\xAF", r + r},                  // overlong lead byte
        {"\xE0\x80\xAF", r + r + r},          // overlong three-byte form
        {"\xED\xA0\x80", r + r + r},          // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
        {"\xF0\x9F\x98"
         "A",
         r + "A"},
        {"\xFF\xFE", r + r},
        {"eight+bytes of ascii\xFF", "eight+bytes of ascii" + r},  // past the eight-byte fast path
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_valid_utf8(c.input), c.expected) << c.input;
        EXPECT_EQ(first_invalid_utf8(c.input) == std::string_view::npos, c.input == c.expected) << c.input;
    }
}

}  // namespace
}  // namespace kelto_lib::shell
