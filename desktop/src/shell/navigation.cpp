#include "shell/navigation.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "shell/ipc.hpp"

namespace kelto_lib::shell {

namespace {

std::string scheme_of(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        if (!allowed) return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

bool is_blank(std::string_view url) {
    return url.empty() || url == "about:blank";
}

NavigationVerdict decide_for_frame(const NavigationConfig& config, const NavigationRequest& request,
                                   bool top) {
    auto scheme = scheme_of(request.url);
    bool private_page = is_page_of_origin(request.url, config.private_origin);
    if (!top)
        return private_page || scheme == "https" || is_blank(request.url) || request.url == "about:srcdoc"
                   ? NavigationVerdict::allow
                   : NavigationVerdict::refuse;
    if (request.in_pop_up ? is_blank(request.url) : private_page) return NavigationVerdict::allow;
    bool for_browser = std::find(config.open_in_browser.begin(), config.open_in_browser.end(), scheme) !=
                       config.open_in_browser.end();
    return for_browser ? NavigationVerdict::open_in_browser : NavigationVerdict::refuse;
}

}  // namespace

NavigationVerdict decide_navigation(const NavigationConfig& config, const NavigationRequest& request) {
    if (request.new_window) {
        if (is_blank(request.url)) return NavigationVerdict::allow;
        // Judged as the top frame of a pop-up, where only a blank page is allowed.
        return decide_for_frame(config, {request.url, FrameKind::top, false, true}, true);
    }
    switch (request.frame) {
        case FrameKind::top:
            return decide_for_frame(config, request, true);
        case FrameKind::child:
            return decide_for_frame(config, request, false);
        case FrameKind::either:
            break;
    }
    // Allowed in a frame: let it go; a top-frame load is judged again by its response or failure.
    if (decide_for_frame(config, request, false) == NavigationVerdict::allow) return NavigationVerdict::allow;
    // A link to the page's own blob or data with a download attribute becomes a download here;
    // without one, its response is refused as any other top-frame page.
    auto scheme = scheme_of(request.url);
    if (scheme == "blob" || scheme == "data") return NavigationVerdict::allow;
    return decide_for_frame(config, request, true);
}

}  // namespace kelto_lib::shell
