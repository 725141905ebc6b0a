#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http.hpp"
#include "shell/app.hpp"
#include "shell/command.hpp"
#include "shell/result.hpp"

namespace kelto_lib::shell {

class BuiltinRegistry;

/// Where the page's native fetch may go: patterns such as "https://api.kelto.app/*", each naming
/// one origin and a path in which `*` matches anything. A URL must match an allow pattern and no
/// deny pattern.
struct FetchScope {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
};

/// Redirects a fetch follows before it gives up, as browsers do.
inline constexpr unsigned max_fetch_redirects = 20;

/// `url` as it will be sent, or the refusal that names it.
Expected<platform::ParsedUrl> check_scope(const FetchScope& scope, std::string_view url);

/// The request that the arguments of a `fetch|fetch` call describe: `{method, url, headers:
/// [[k, v]...], body: base64 | null}`, with the URL checked against the scope.
Expected<platform::HttpRequest> page_request(const FetchScope& scope, const CommandCall& call);

/// The next hop when `head` redirects `current` and a browser would follow, nothing when `head`
/// is the final answer, or the reason to stop: a hop out of scope or too many of them.
Expected<std::optional<platform::HttpRequest>> follow_redirect(const FetchScope& scope,
                                                               const platform::HttpRequest& current,
                                                               const platform::HttpHead& head,
                                                               unsigned redirects_so_far);

/// Adds the page's native fetch: `fetch|fetch` (→ a request id), `fetch|send` (→ the head, once
/// redirects are followed), `fetch|read_body` (→ `{chunk: base64, done}`; once sent, it may be
/// asked before the head arrives), `fetch|cancel` and `fetch|cancel_body`. Transfers go through
/// `app.http()` with the cookie jar.
void register_fetch_plugin(BuiltinRegistry& registry, App app, FetchScope scope);

}  // namespace kelto_lib::shell
