/*
 * Builds a Content-Security-Policy in two stages. content_policy turns a deployment's hosts into
 * an ordered list of directives, and policy_header writes that list as header text, weaving in the
 * nonces and hashes of one page. The helpers append to one growing string, so a page's sources
 * have to be added right after their directive, before the next separator is written. The policy
 * itself is only read there, so one policy can serve many pages.
 */
#include "shell/content_policy.hpp"

#include <algorithm>

#include "platform/http.hpp"

namespace kelto_lib::shell {
namespace {

// The web view's IPC endpoint: a reserved local host name, plain http.
constexpr std::string_view ipc_origin = "http://ipc.localhost";

bool has_page_sources(const std::vector<std::string>& nonces, const std::vector<std::string_view>& hashes) {
    return !nonces.empty() || !hashes.empty();
}

void append_directive(std::string& header, std::string_view name, const std::vector<std::string>& sources) {
    if (!header.empty()) header += "; ";
    header += name;
    for (const auto& source : sources) {
        header += ' ';
        header += source;
    }
}

/// Appends a page's nonces and hashes to the directive just written, with "'self'" first if the
/// directive lacks it.
void append_page_sources(std::string& header, const std::vector<std::string>& configured,
                         const std::vector<std::string>& nonces,
                         const std::vector<std::string_view>& hashes) {
    if (!has_page_sources(nonces, hashes)) return;
    // A directive that is present no longer falls back to default-src, so without 'self' the
    // page's same-origin files would be refused.
    if (std::find(configured.begin(), configured.end(), "'self'") == configured.end()) header += " 'self'";
    for (const auto& nonce : nonces) {
        header += " 'nonce-";
        header += nonce;
        header += '\'';
    }
    // Hashes are copied as they stand and must arrive with their quotes, while a bare nonce such
    // as 42 was wrapped above into 'nonce-42'.
    for (const auto hash : hashes) {
        header += ' ';
        header += hash;
    }
}

bool is_subdomain_of(std::string_view host, std::string_view domain) {
    // The size test rejects the domain itself and keeps the index below from wrapping. For host
    // "a.b.com" and domain "b.com", 7 > 6 holds and host[7 - 5 - 1] is the dot; "xb.com" also ends
    // with the domain but has no dot there.
    return host.size() > domain.size() + 1 && host.ends_with(domain) &&
           host[host.size() - domain.size() - 1] == '.';
}

/// The realtime deployment's own https and wss origins, when the wildcard sources miss it: a source
/// without a port admits only the default one, and "*." admits subdomains only.
std::vector<std::string> realtime_origins(const Deployment& deployment) {
    const auto url = platform::parse_url(deployment.convex_url);
    // An unusable URL adds no origin and raises no error; the wildcard sources still stand.
    if (!url || url->scheme != "https" || url->has_userinfo) return {};
    if (url->port == 443 && is_subdomain_of(url->host, deployment.convex_domain)) return {};
    const auto authority = url->port == 443 ? url->host : url->host + ":" + std::to_string(url->port);
    return {"https://" + authority, "wss://" + authority};
}

}  // namespace

ContentPolicy content_policy(const Deployment& deployment) {
    std::vector<std::string> connect{"'self'",
                                     "ipc:",
                                     std::string(ipc_origin),
                                     deployment.api_origin,
                                     deployment.storage_origin,
                                     "https://*." + deployment.convex_domain,
                                     "wss://*." + deployment.convex_domain};
    for (auto& origin : realtime_origins(deployment)) connect.push_back(std::move(origin));
    connect.push_back("https://*." + deployment.analytics_domain);
    connect.push_back("https://*." + deployment.error_reporting_domain);
    return ContentPolicy{{
        {"default-src", {"'self'"}},
        {"connect-src", std::move(connect)},
        {"font-src", {"'self'", "data:"}},
        {"frame-src", {"'self'", "https:"}},
        {"img-src", {"'self'", "data:", "blob:", "https:"}},
        {"media-src", {"'self'", "data:", "blob:", "https:"}},
        {"script-src", {"'self'", "'unsafe-inline'"}},
        {"style-src", {"'self'", "'unsafe-inline'"}},
    }};
}

std::string policy_header(const ContentPolicy& policy, const PageSources& page) {
    std::string header;
    header.reserve(1024 + 64 * (page.script_hashes.size() + page.style_hashes.size()));
    bool has_script_src = false;
    bool has_style_src = false;
    for (const auto& [directive, sources] : policy.directives) {
        append_directive(header, directive, sources);
        // Browsers that support nonces and hashes ignore 'unsafe-inline' in a directive that
        // carries one, so adding them here narrows what inline code may run.
        if (directive == "script-src") {
            has_script_src = true;
            append_page_sources(header, sources, page.script_nonces, page.script_hashes);
        } else if (directive == "style-src") {
            has_style_src = true;
            append_page_sources(header, sources, page.style_nonces, page.style_hashes);
        }
    }
    // A directive that the policy lacks is created for the page's sources.
    const std::vector<std::string> none;
    // The test comes before the directive is written, because a script-src without sources would
    // block every script. With one nonce 7 the result is "script-src 'self' 'nonce-7'".
    if (!has_script_src && has_page_sources(page.script_nonces, page.script_hashes)) {
        append_directive(header, "script-src", none);
        append_page_sources(header, none, page.script_nonces, page.script_hashes);
    }
    if (!has_style_src && has_page_sources(page.style_nonces, page.style_hashes)) {
        append_directive(header, "style-src", none);
        append_page_sources(header, none, page.style_nonces, page.style_hashes);
    }
    return header;
}

}  // namespace kelto_lib::shell
