#include "shell/grant.hpp"

#include <stdexcept>

namespace kelto_lib::shell {

namespace {

std::string substitute(std::string pattern, std::string_view name, std::string_view value) {
    for (auto at = pattern.find(name); at != std::string::npos; at = pattern.find(name, at + value.size()))
        pattern.replace(at, name.size(), value);
    return pattern;
}

std::vector<std::string> scope_list(const Json& list, std::string_view api_origin,
                                    std::string_view storage_origin) {
    std::vector<std::string> patterns;
    for (const auto& entry : list) {
        auto pattern = substitute(entry.get<std::string>(), "{apiOrigin}", api_origin);
        patterns.push_back(substitute(std::move(pattern), "{storageOrigin}", storage_origin));
    }
    return patterns;
}

}  // namespace

Grant parse_grant(const Json& section, std::string_view api_origin, std::string_view storage_origin) {
    Grant grant;
    grant.windows = section.at("windows").get<std::vector<std::string>>();
    for (const auto& [area, names] : section.at("commands").items()) {
        for (const auto& name : names) {
            if (!grant.commands.insert(area + "|" + name.get<std::string>()).second)
                throw std::invalid_argument("command granted twice: " + area + "|" + name.get<std::string>());
        }
    }
    const auto& scope = section.at("fetchScope");
    grant.fetch_allow = scope_list(scope.at("allow"), api_origin, storage_origin);
    grant.fetch_deny = scope_list(scope.at("deny"), api_origin, storage_origin);
    return grant;
}

bool matches_pattern(std::string_view pattern, std::string_view text) {
    // Iterative glob with backtracking to the last star: linear in practice, no recursion.
    std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool admits(const Grant& grant, std::string_view command, std::string_view window_label) {
    if (grant.commands.find(command) == grant.commands.end()) return false;
    for (const auto& pattern : grant.windows)
        if (matches_pattern(pattern, window_label)) return true;
    return false;
}

}  // namespace kelto_lib::shell
