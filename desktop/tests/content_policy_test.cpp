#include "shell/content_policy.hpp"

#include <gtest/gtest.h>

namespace kelto_lib::shell {
namespace {

TEST(ContentPolicy, directives_in_order_with_the_deployment_hosts) {
    Deployment deployment;
    deployment.api_origin = "https://api.example.test";
    deployment.storage_origin = "https://storage.example.test";
    deployment.convex_domain = "convex.example.test";
    deployment.analytics_domain = "analytics.example.test";
    deployment.error_reporting_domain = "errors.example.test";
    EXPECT_EQ(
        policy_header(content_policy(deployment), {}),
        "default-src 'self'; "
        "connect-src 'self' ipc: http://ipc.localhost https://api.example.test https://storage.example.test "
        "https://*.convex.example.test wss://*.convex.example.test https://*.analytics.example.test "
        "https://*.errors.example.test; "
        "font-src 'self' data:; "
        "frame-src 'self' https:; "
        "img-src 'self' data: blob: https:; "
        "media-src 'self' data: blob: https:; "
        "script-src 'self' 'unsafe-inline'; "
        "style-src 'self' 'unsafe-inline'");
}

TEST(ContentPolicy, page_sources_go_after_self_nonces_before_hashes) {
    const ContentPolicy policy{{{"default-src", {"'self'"}}, {"script-src", {"'unsafe-inline'"}}}};
    PageSources page;
    page.script_nonces = {"11", "22"};
    page.script_hashes = {"'sha256-a='", "'sha256-b='"};
    page.style_nonces = {"33"};
    EXPECT_EQ(policy_header(policy, page),
              "default-src 'self'; "
              "script-src 'unsafe-inline' 'self' 'nonce-11' 'nonce-22' 'sha256-a=' 'sha256-b='; "
              "style-src 'self' 'nonce-33'");

    PageSources styles_only;
    styles_only.style_hashes = {"'sha256-c='"};
    EXPECT_EQ(policy_header(policy, styles_only),
              "default-src 'self'; script-src 'unsafe-inline'; style-src 'self' 'sha256-c='");
}

}  // namespace
}  // namespace kelto_lib::shell
