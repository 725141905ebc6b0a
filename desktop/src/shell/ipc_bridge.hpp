#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kelto_lib::shell {

/// One file of the page's side of the shell (bridge/*.js): one arrow function expression called
/// with the shared `bridge` object.
struct BridgePart {
    std::string_view name;
    std::string_view source;
};

/// The bridge files compiled in, `core.js` first, then the others in name order.
std::span<const BridgePart> embedded_bridge_parts();

struct BridgeSettings {
    std::string secret;
    std::string message_handler;
    std::string window_label;
    std::string private_origin;
};

/// The script injected at document start into the top frame of the private origin: it runs
/// every part with the same `bridge`, then freezes `window.__KELTO__`.
std::string bridge_script(std::span<const BridgePart> parts, const BridgeSettings& settings);

}  // namespace kelto_lib::shell
