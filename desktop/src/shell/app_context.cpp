/*
 * Builds the application's context from the JSON compiled into the program. `build_app_context`
 * parses that text and adds the icon and the assets, while `parse_app_config` reads the sections
 * one by one and checks the version and the start URL. The version parser reports bad text as a
 * failed `Expected`; `parse_app_config` turns that into an exception, as it does for a bad start
 * URL.
 */
#include "shell/app_context.hpp"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace kelto_lib::shell {

// The `extern` is needed: a constant at namespace scope is otherwise private to its source file.
// The icon's size has a symbol of its own because `sizeof` cannot measure an array declared
// without a bound.
extern const char* const compiled_app_config_json;
extern const std::uint8_t compiled_window_icon_png[];
extern const std::size_t compiled_window_icon_png_size;

namespace {

bool is_identifier_text(std::string_view text) {
    if (text.empty()) return false;
    // `<=` lets the loop see an empty last part: "rc." leaves `start` at 3, the text's size, and
    // is refused, while "rc.1" ends with `start` at 5, past its size of 4.
    for (std::size_t start = 0; start <= text.size();) {
        auto end = text.find('.', start);
        if (end == std::string_view::npos) end = text.size();
        if (end == start) return false;
        for (auto c : text.substr(start, end - start))
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
        start = end + 1;
    }
    return true;
}

Expected<std::uint64_t> parse_number(std::string_view text) {
    // Leading zeros are not allowed in a version core, except for 0 itself.
    if (text.empty() || (text.size() > 1 && text[0] == '0'))
        return fail("invalid version number: " + std::string(text));
    std::uint64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // `from_chars` stops at the first character that is no digit, so "12a" is caught by `end`; a
    // number too large for 64 bits is caught by `error`. It takes no sign or leading space.
    if (error != std::errc() || end != text.data() + text.size())
        return fail("invalid version number: " + std::string(text));
    return number;
}

}  // namespace

Expected<SemanticVersion> parse_semantic_version(std::string_view text) {
    SemanticVersion version;
    // The build part must go first, since it may hold a dash itself: in "1.2.3+a-b" the dash does
    // not start a pre-release. "1.2.3-rc.1+b5" splits into "b5", "rc.1" and then the three
    // numbers.
    auto plus = text.find('+');
    if (plus != std::string_view::npos) {
        version.build = std::string(text.substr(plus + 1));
        if (!is_identifier_text(version.build)) return fail("invalid build metadata in " + std::string(text));
        text = text.substr(0, plus);
    }
    auto dash = text.find('-');
    if (dash != std::string_view::npos) {
        version.pre_release = std::string(text.substr(dash + 1));
        if (!is_identifier_text(version.pre_release))
            return fail("invalid pre-release in " + std::string(text));
        text = text.substr(0, dash);
    }
    std::uint64_t* parts[] = {&version.major, &version.minor, &version.patch};
    for (std::size_t index = 0; index < 3; ++index) {
        auto dot = text.find('.');
        if ((index < 2) == (dot == std::string_view::npos))
            return fail("a version has three numbers: " + std::string(text));
        auto number = parse_number(text.substr(0, dot));
        if (!number) return number.failure();
        *parts[index] = *number;
        text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    }
    return version;
}

AppContext parse_app_config(const Json& config, const Deployment& deployment) {
    AppContext context;
    // `at` throws on an absent key and `get` on a value of the wrong type, so no field silently
    // keeps its default.
    const auto& identity = config.at("identity");
    context.identity.product_name = identity.at("productName").get<std::string>();
    context.identity.version = identity.at("version").get<std::string>();
    auto version = parse_semantic_version(context.identity.version);
    if (!version) throw std::invalid_argument(version.error());
    context.identity.semantic_version = std::move(*version);
    context.identity.identifier = identity.at("identifier").get<std::string>();
    context.identity.description = identity.at("description").get<std::string>();
    context.identity.package_name = identity.at("packageName").get<std::string>();

    const auto& window = config.at("window");
    context.window.label = window.at("label").get<std::string>();
    context.window.url = window.at("url").get<std::string>();
    context.window.title = window.at("title").get<std::string>();
    context.window.width = window.at("width").get<int>();
    context.window.height = window.at("height").get<int>();
    context.window.min_width = window.at("minWidth").get<int>();
    context.window.min_height = window.at("minHeight").get<int>();
    context.window.center = window.at("center").get<bool>();
    // `start_url` joins this to the origin without a separator, so the slash is what ends the
    // host. The test for empty comes first because `front` on an empty string is undefined.
    if (context.window.url.empty() || context.window.url.front() != '/')
        throw std::invalid_argument("the window's start URL must be an application path");

    const auto& navigation = config.at("navigation");
    context.navigation.private_origin = navigation.at("privateOrigin").get<std::string>();
    context.navigation.open_in_browser = navigation.at("openInBrowser").get<std::vector<std::string>>();

    context.grant = parse_grant(config.at("grant"), deployment.api_origin, deployment.storage_origin);
    return context;
}

AppContext build_app_context(const AssetTable& assets, const Deployment& deployment) {
    auto context = parse_app_config(Json::parse(compiled_app_config_json), deployment);
    context.window_icon_png = {compiled_window_icon_png, compiled_window_icon_png_size};
    // Only the address is kept, so the table must outlive the context and its copies.
    context.assets = &assets;
    return context;
}

}  // namespace kelto_lib::shell
