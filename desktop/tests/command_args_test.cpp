#include "shell/command.hpp"

#include <gtest/gtest.h>

namespace kelto_lib::shell {
namespace {

CommandCall call_with(Json args) {
    CommandCall call;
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
        ASSERT_EQ(result.has_value(), c.ok) << c.args;
        if (c.ok) {
            EXPECT_EQ(*result, c.value) << c.args;
        } else {
            EXPECT_NE(result.error().find("qr_scanner_start"), std::string::npos);
            EXPECT_NE(result.error().find("deviceIndex"), std::string::npos);
        }
    }
}

TEST(CommandArgs, required_string_must_be_a_string) {
    EXPECT_EQ(*arg<std::string>(call_with(Json::parse(R"({"url":"https://x"})")), "url"), "https://x");
    EXPECT_FALSE(arg<std::string>(call_with(Json::parse(R"({})")), "url"));
    EXPECT_FALSE(arg<std::string>(call_with(Json::parse(R"({"url":null})")), "url"));
    EXPECT_FALSE(arg<std::string>(call_with(Json::parse(R"({"url":7})")), "url"));
    EXPECT_FALSE(arg<std::string>(call_with(Json::parse(R"([1])")), "url"));
}

}  // namespace
}  // namespace kelto_lib::shell
