/*
 * Checks how arg turns one named member of a command's JSON arguments into a typed value or an
 * error. Each test parses a JSON literal, wraps it with call_with and asks arg for a single key,
 * so no command has to run. The integer tests cover absent, null, fractional and out-of-range
 * numbers; the string test covers a required value.
 */
#include "shell/command.hpp"

#include <gtest/gtest.h>

namespace kelto_lib::shell {
namespace {

CommandCall call_with(Json args) {
    CommandCall call;
    // The name matters only to the test that looks for it in the error text.
    call.name = "qr_scanner_start";
    call.args = std::move(args);
    return call;
}

TEST(CommandArgs, optional_unsigned_index) {
    struct Case {
        const char* args;
        bool ok;
        std::optional<std::uint32_t> value;
    };
    // A whole number written as 2.0 counts as 2, while 1.5 is refused rather than cut to 1.
    // 4294967296 is 2^32, one past the largest uint32.
    const Case cases[] = {
        {R"({})", true, std::nullopt},
        {R"({"deviceIndex":null})", true, std::nullopt},
        {R"({"deviceIndex":2})", true, 2u},
        {R"({"deviceIndex":2.0})", true, 2u},
        {R"({"deviceIndex":"2"})", false, std::nullopt},
        {R"({"deviceIndex":-1})", false, std::nullopt},
        {R"({"deviceIndex":1.5})", false, std::nullopt},
        {R"({"deviceIndex":4294967296})", false, std::nullopt},
    };
    for (const auto& c : cases) {
        auto result = arg<std::optional<std::uint32_t>>(call_with(Json::parse(c.args)), "deviceIndex");
        // ASSERT leaves the test on a mismatch, so below this line the value or the error being
        // read does exist.
        ASSERT_EQ(result.has_value(), c.ok) << c.args;
        if (c.ok) {
            EXPECT_EQ(*result, c.value) << c.args;
        } else {
            EXPECT_NE(result.error().find("qr_scanner_start"), std::string::npos);
            EXPECT_NE(result.error().find("deviceIndex"), std::string::npos);
        }
    }
}

// A number past the type's range is refused, also when it is written as (or rounds to) a double
// that equals 2^bits: converting that one is undefined, and a time-out would come out as anything.
TEST(CommandArgs, unsigned_bound_of_a_fractional_number) {
    auto timeout = [](const char* args) {
        return arg<std::optional<std::uint64_t>>(call_with(Json::parse(args)), "timeoutSeconds");
    };
    EXPECT_FALSE(timeout(R"({"timeoutSeconds":18446744073709551616})"));
    EXPECT_FALSE(timeout(R"({"timeoutSeconds":1.8446744073709552e19})"));
    EXPECT_EQ(*timeout(R"({"timeoutSeconds":18446744073709551615})"), UINT64_MAX);
    // Doubles just below 2^64 lie 2048 apart, so this literal becomes 2^64 - 2048, the largest
    // double that still fits.
    EXPECT_EQ(*timeout(R"({"timeoutSeconds":1.8446744073709549e19})"), 18446744073709549568ull);
    auto index = [](const char* args) {
        return arg<std::optional<std::uint32_t>>(call_with(Json::parse(args)), "deviceIndex");
    };
    EXPECT_FALSE(index(R"({"deviceIndex":4294967296.0})"));
    EXPECT_EQ(*index(R"({"deviceIndex":4294967295.0})"), 4294967295u);
}

TEST(CommandArgs, required_string_must_be_a_string) {
    EXPECT_EQ(*arg<std::string>(call_with(Json::parse(R"({"url":"https://x"})")), "url"), "https://x");
    EXPECT_FALSE(arg<std::string>(call_with(Json::parse(R"({})")), "url"));
    EXPECT_FALSE(arg<std::string>(call_with(Json::parse(R"({"url":null})")), "url"));
    EXPECT_FALSE(arg<std::string>(call_with(Json::parse(R"({"url":7})")), "url"));
    // Here the arguments are an array, which has no keys at all: the result must be an error too.
    EXPECT_FALSE(arg<std::string>(call_with(Json::parse(R"([1])")), "url"));
}

}  // namespace
}  // namespace kelto_lib::shell
