#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/json.hpp"

namespace kelto_lib::shell {

/// The page's permission over the shell's built-in commands: which commands exist for it, for
/// which windows, and the URL scope of the native fetch facility.
struct Grant {
    /// Window label patterns the grant is bound to; `*` matches any run of characters.
    std::vector<std::string> windows;
    /// Granted commands as "area|command".
    std::set<std::string, std::less<>> commands;
    std::vector<std::string> fetch_allow;
    std::vector<std::string> fetch_deny;
};

/// Reads the grant section of the application configuration. `{apiOrigin}` and `{storageOrigin}`
/// in the scope stand for the deployment's origins. Throws on a malformed section: the
/// configuration is compiled in, so that is a build fault.
Grant parse_grant(const Json& section, std::string_view api_origin, std::string_view storage_origin);

/// Whether `pattern` (with `*` wildcards) matches the whole of `text`.
bool matches_pattern(std::string_view pattern, std::string_view text);

/// Whether a built-in command may run for a call from the window labelled `window_label`.
bool admits(const Grant& grant, std::string_view command, std::string_view window_label);

}  // namespace kelto_lib::shell
