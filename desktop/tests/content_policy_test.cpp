/*
 * Checks the Content-Security-Policy built from a deployment's hosts and the header text made from
 * it. content_policy turns a Deployment into directives with their sources, and policy_header
 * joins these with the nonces and hashes of one page. The tests compare whole headers or whole
 * source lists, so order, quoting and spacing are part of what they fix.
 */
#include "shell/content_policy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelto_lib::shell {
namespace {

TEST(ContentPolicy, directives_in_order_with_the_deployment_hosts) {
    Deployment deployment;
    deployment.api_origin = "https://api.example.test";
    deployment.storage_origin = "https://storage.example.test";
    deployment.convex_domain = "convex.example.test";
    deployment.analytics_domain = "analytics.example.test";
    deployment.error_reporting_domain = "errors.example.test";
    // With no page sources, the header is the deployment's policy alone. Each bare domain turns
    // into a "*." wildcard, and only the convex one gets a wss source beside the https one.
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

/// The connect-src sources that name the realtime service.
std::vector<std::string> realtime_sources(const std::string& convex_url, const std::string& convex_domain) {
    Deployment deployment;
    deployment.convex_url = convex_url;
    deployment.convex_domain = convex_domain;
    std::vector<std::string> found;
    // Sources keep the order they have in the policy, since the callers compare complete vectors.
    for (const auto& [directive, sources] : content_policy(deployment).directives) {
        if (directive != "connect-src") continue;
        // This is a plain substring match, so convex_domain must be neither empty nor part of
        // another default host, or unrelated sources would be returned as well.
        for (const auto& source : sources)
            if (source.find(convex_domain) != std::string::npos) found.push_back(source);
    }
    return found;
}

TEST(ContentPolicy, admits_the_realtime_deployment_that_the_wildcards_miss) {
    const std::vector<std::string> wildcards{"https://*.convex.cloud", "wss://*.convex.cloud"};
    // A subdomain on the default port is already admitted: the policy stays as it was.
    EXPECT_EQ(realtime_sources("https://kelto-platform.convex.cloud", "convex.cloud"), wildcards);
    // Writing out port 443 and a trailing slash names the same origin, so this must not add a
    // source either.
    EXPECT_EQ(realtime_sources("https://kelto-platform.convex.cloud:443/", "convex.cloud"), wildcards);
    // A source without a port admits only the default one.
    EXPECT_EQ(realtime_sources("https://team.convex.cloud:8606", "convex.cloud"),
              (std::vector<std::string>{"https://*.convex.cloud", "wss://*.convex.cloud",
                                        "https://team.convex.cloud:8606", "wss://team.convex.cloud:8606"}));
    // "*." admits subdomains only, not the domain itself.
    EXPECT_EQ(realtime_sources("https://convex.kelto.localhost:8443", "convex.kelto.localhost"),
              (std::vector<std::string>{"https://*.convex.kelto.localhost", "wss://*.convex.kelto.localhost",
                                        "https://convex.kelto.localhost:8443",
                                        "wss://convex.kelto.localhost:8443"}));
    // The bare domain is outside the wildcard even on the default port, so it is added, this time
    // without a port.
    EXPECT_EQ(realtime_sources("https://convex.cloud", "convex.cloud"),
              (std::vector<std::string>{"https://*.convex.cloud", "wss://*.convex.cloud",
                                        "https://convex.cloud", "wss://convex.cloud"}));
    // Only an https address opens a socket the policy admits; anything else adds nothing.
    for (const auto* url :
         {"", "not a url", "http://convex.cloud:8080", "https://user@evil.test@convex.cloud"})
        EXPECT_EQ(realtime_sources(url, "convex.cloud"), wildcards) << url;
}

TEST(ContentPolicy, page_sources_go_after_self_nonces_before_hashes) {
    // The policy has no style-src and its script-src lacks 'self', so the page's sources have to
    // create the one directive and extend the other.
    const ContentPolicy policy{{{"default-src", {"'self'"}}, {"script-src", {"'unsafe-inline'"}}}};
    PageSources page;
    // Nonces are passed bare and wrapped by policy_header, 11 becoming 'nonce-11', whereas hashes
    // arrive already quoted and are copied as they are.
    page.script_nonces = {"11", "22"};
    page.script_hashes = {"'sha256-a='", "'sha256-b='"};
    page.style_nonces = {"33"};
    EXPECT_EQ(policy_header(policy, page),
              "default-src 'self'; "
              "script-src 'unsafe-inline' 'self' 'nonce-11' 'nonce-22' 'sha256-a=' 'sha256-b='; "
              "style-src 'self' 'nonce-33'");

    // With nothing to add for scripts, script-src must stay untouched: it does not gain 'self'
    // just because the page has style sources.
    PageSources styles_only;
    styles_only.style_hashes = {"'sha256-c='"};
    EXPECT_EQ(policy_header(policy, styles_only),
              "default-src 'self'; script-src 'unsafe-inline'; style-src 'self' 'sha256-c='");
}

}  // namespace
}  // namespace kelto_lib::shell
