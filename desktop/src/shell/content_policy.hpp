#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/deployment.hpp"

namespace kelto_lib::shell {

/// The content-security policy as directives with their sources, in order, so that the page
/// server can add a page's nonces and hashes to single directives.
struct ContentPolicy {
    std::vector<std::pair<std::string, std::vector<std::string>>> directives;
};

/// The policy every page of the interface is served with, for the hosts of one deployment.
ContentPolicy content_policy(const Deployment& deployment);

/// What one HTML answer adds to the policy: its fresh nonces (bare decimal texts) in page order
/// and its hash source expressions in list order.
struct PageSources {
    std::vector<std::string> script_nonces;
    std::vector<std::string_view> script_hashes;
    std::vector<std::string> style_nonces;
    std::vector<std::string_view> style_hashes;
};

/// The Content-Security-Policy header text of one page.
std::string policy_header(const ContentPolicy& policy, const PageSources& page);

}  // namespace kelto_lib::shell
