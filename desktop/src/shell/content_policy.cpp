#include "shell/content_policy.hpp"

#include <algorithm>

namespace kelto_lib::shell {
namespace {

// The web view's IPC endpoint: a reserved local host name, plain http.
constexpr std::string_view ipc_origin = "http://ipc.localhost";

using Sources = std::vector<std::string>;

/// Adds a page's nonces and hashes to one directive, creating it if the policy lacks it.
void add_page_sources(ContentPolicy& policy, std::string_view directive,
                      const std::vector<std::string>& nonces, const std::vector<std::string_view>& hashes) {
    if (nonces.empty() && hashes.empty()) return;
    auto found = std::find_if(policy.directives.begin(), policy.directives.end(),
                              [&](const auto& entry) { return entry.first == directive; });
    if (found == policy.directives.end()) {
        policy.directives.emplace_back(std::string(directive), Sources{});
        found = std::prev(policy.directives.end());
    }
    auto& sources = found->second;
    if (std::find(sources.begin(), sources.end(), "'self'") == sources.end()) sources.emplace_back("'self'");
    for (const auto& nonce : nonces) sources.push_back("'nonce-" + nonce + "'");
    for (const auto hash : hashes) sources.emplace_back(hash);
}

}  // namespace

ContentPolicy content_policy(const Deployment& deployment) {
    return ContentPolicy{{
        {"default-src", {"'self'"}},
        {"connect-src",
         {"'self'", "ipc:", std::string(ipc_origin), deployment.api_origin, deployment.storage_origin,
          "https://*." + deployment.convex_domain, "wss://*." + deployment.convex_domain,
          "https://*." + deployment.analytics_domain, "https://*." + deployment.error_reporting_domain}},
        {"font-src", {"'self'", "data:"}},
        {"frame-src", {"'self'", "https:"}},
        {"img-src", {"'self'", "data:", "blob:", "https:"}},
        {"media-src", {"'self'", "data:", "blob:", "https:"}},
        {"script-src", {"'self'", "'unsafe-inline'"}},
        {"style-src", {"'self'", "'unsafe-inline'"}},
    }};
}

std::string policy_header(const ContentPolicy& policy, const PageSources& page) {
    auto effective = policy;
    add_page_sources(effective, "script-src", page.script_nonces, page.script_hashes);
    add_page_sources(effective, "style-src", page.style_nonces, page.style_hashes);
    std::string header;
    for (const auto& [directive, sources] : effective.directives) {
        if (!header.empty()) header += "; ";
        header += directive;
        for (const auto& source : sources) {
            header += ' ';
            header += source;
        }
    }
    return header;
}

}  // namespace kelto_lib::shell
