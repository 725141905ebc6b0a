/*
 * Checks what build_app_context assembles from an asset table and a deployment, along with the
 * helpers for window-label patterns and semantic versions. The deployment's two origins come back
 * as the grant's fetch patterns, while the identity and window values are compared with fixed
 * ones. The grant is questioned through admits, which weighs a command together with the label of
 * the window calling it.
 */
#include "shell/app_context.hpp"

#include <gtest/gtest.h>

#include "shell/assets.hpp"

namespace {

using namespace kelto_lib::shell;

kelto_lib::Deployment test_deployment() {
    kelto_lib::Deployment deployment;
    deployment.api_origin = "https://api.kelto.localhost:8443";
    deployment.storage_origin = "https://storage.kelto.localhost:8443";
    return deployment;
}

TEST(AppContext, HoldsTheCompiledInIdentityWindowAndGrant) {
    const AssetTable assets{};
    auto context = build_app_context(assets, test_deployment());
    EXPECT_EQ(context.identity.product_name, "Kelto");
    EXPECT_EQ(context.identity.version, KELTO_VERSION);  // the build's version is the configuration's
    EXPECT_EQ(context.identity.semantic_version.minor, 2u);
    EXPECT_EQ(context.identity.identifier, "education.kelto.desktop");
    EXPECT_EQ(context.identity.description, "Kelto \u2014 school management platform, desktop edition");
    EXPECT_EQ(context.window.label, "main");
    EXPECT_EQ(context.start_url(), "kelto://localhost/en/u/dashboard/");
    EXPECT_EQ(context.window.title, "Kelto");
    // The extra parentheses are needed: the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_EQ((std::pair{context.window.width, context.window.height}), (std::pair{1440, 900}));
    EXPECT_EQ((std::pair{context.window.min_width, context.window.min_height}), (std::pair{1024, 700}));
    // The context holds the table's address and not a copy, so the table has to outlive it.
    EXPECT_EQ(context.assets, &assets);
    // ASSERT stops the test here on a short icon, so that reading index 1 below stays in bounds.
    ASSERT_GE(context.window_icon_png.size(), 8u);
    EXPECT_EQ(context.window_icon_png[1], 'P');  // a PNG signature

    const auto& grant = context.grant;
    EXPECT_EQ(grant.commands.size(), 8u + 4u + 5u + 29u);
    EXPECT_EQ(grant.fetch_allow, (std::vector<std::string>{"https://api.kelto.localhost:8443/*",
                                                           "https://storage.kelto.localhost:8443/*"}));
    EXPECT_TRUE(grant.fetch_deny.empty());
    for (const char* command : {"app|version", "event|listen", "fetch|read_body", "window|is_maximized",
                                "window|request_user_attention", "window|internal_toggle_maximize"})
        EXPECT_TRUE(admits(grant, command, "main")) << command;
    for (const char* command : {"window|set_title", "window|close", "webview|create_webview", "menu|new",
                                "tray|new", "path|resolve_directory", "image|from_path", "app|hide"})
        EXPECT_FALSE(admits(grant, command, "main")) << command;
    // The same command passes for "main" above, so here the window label alone decides.
    EXPECT_FALSE(admits(grant, "app|version", "pop-up"));
}

TEST(AppContext, WindowPatternsMatchWholeLabels) {
    EXPECT_TRUE(matches_pattern("main", "main"));
    EXPECT_FALSE(matches_pattern("main", "main2"));
    EXPECT_FALSE(matches_pattern("main", "mai"));
    EXPECT_TRUE(matches_pattern("print-*", "print-1"));
    EXPECT_TRUE(matches_pattern("*", ""));
    // The stars can take "X" and "YbZ", which leaves the final "c" to match; the next text has no
    // "c" to end on.
    EXPECT_TRUE(matches_pattern("a*b*c", "aXbYbZc"));
    EXPECT_FALSE(matches_pattern("a*b*c", "aXbYbZ"));
}

TEST(AppContext, VersionsAreSemantic) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Among the refused are a leading zero ("01"), an empty pre-release ("1.2.3-") and an empty
    // identifier between two dots ("a..b").
    const Case cases[] = {
        {"2.2.8", true},         {"0.0.0", true},       {"1.2.3-beta.1", true}, {"1.2.3+build.5", true},
        {"1.2.3-rc.1+b7", true}, {"1.2", false},        {"1.2.3.4", false},     {"01.2.3", false},
        {"1.2.x", false},        {"1.2.3-", false},     {"1..3", false},        {"", false},
        {"1.2.-3", false},       {"1.2.3-a..b", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(parse_semantic_version(text).has_value(), valid) << text;
    auto version = parse_semantic_version("10.20.30-rc.1+b7");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->major, 10u);
    EXPECT_EQ(version->patch, 30u);
    EXPECT_EQ(version->pre_release, "rc.1");
    EXPECT_EQ(version->build, "b7");
}

}  // namespace
