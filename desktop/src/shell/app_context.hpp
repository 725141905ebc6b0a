#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/deployment.hpp"
#include "shell/grant.hpp"
#include "shell/json.hpp"
#include "shell/result.hpp"

namespace kelto_lib::shell {

struct AssetTable;

struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre_release;
    std::string build;
};

/// "MAJOR.MINOR.PATCH", optionally followed by "-pre.release" and "+build" parts.
Expected<SemanticVersion> parse_semantic_version(std::string_view text);

struct AppIdentity {
    std::string product_name;
    std::string version;
    SemanticVersion semantic_version;
    std::string identifier;
    std::string description;
    std::string package_name;
};

struct WindowConfig {
    std::string label;
    /// An application path, served from the asset table under the private origin.
    std::string url;
    std::string title;
    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    bool center = true;
};

struct NavigationConfig {
    std::string private_origin;
    /// Schemes handed to the user's default browser instead of being loaded.
    std::vector<std::string> open_in_browser;
};

/// Everything the shell knows about this application, fixed at build time.
struct AppContext {
    AppIdentity identity;
    WindowConfig window;
    NavigationConfig navigation;
    Grant grant;
    /// The default window icon, a PNG image.
    std::span<const std::uint8_t> window_icon_png;
    const AssetTable* assets = nullptr;

    /// The start page as a full URL of the private origin.
    std::string start_url() const { return navigation.private_origin + window.url; }
};

/// Reads an application configuration. Throws on a malformed one.
AppContext parse_app_config(const Json& config, const Deployment& deployment);

/// The compiled-in configuration with the embedded assets. Throws when the compiled-in data is
/// malformed, which the start-up treats as fatal.
AppContext build_app_context(const AssetTable& assets, const Deployment& deployment);

}  // namespace kelto_lib::shell
