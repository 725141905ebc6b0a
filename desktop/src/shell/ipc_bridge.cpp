#include "shell/ipc_bridge.hpp"

#include <cctype>

#include "shell/json.hpp"

namespace kelto_lib::shell {

namespace {

/// A part is one expression; as a file it usually ends with the statement's semicolon.
std::string_view expression_of(std::string_view source) {
    while (!source.empty() &&
           (std::isspace(static_cast<unsigned char>(source.back())) || source.back() == ';'))
        source.remove_suffix(1);
    return source;
}

}  // namespace

std::string bridge_script(std::span<const BridgePart> parts, const BridgeSettings& settings) {
    Json native = {{"secret", settings.secret},
                   {"handler", settings.message_handler},
                   {"label", settings.window_label},
                   {"origin", settings.private_origin}};
    std::string script = "(() => {\n\"use strict\";\n";
    // The user script is limited to the private origin's top frame already; this says it twice.
    // A pop-up that the page opened (a printout) is a top frame of the origin too, and once the
    // page writes into it, it takes on the page's address: having an opener keeps it out.
    script += "if (window.top !== window || window.opener !== null || location.origin !== " +
              Json(settings.private_origin).dump() + ") return;\n";
    script += "const native = Object.freeze(" + native.dump() + ");\nconst bridge = {};\n";
    for (const auto& part : parts) {
        script += "// " + std::string(part.name) + "\n(";
        script += expression_of(part.source);
        // A new line first: the part may end with a line comment.
        script += part.name == "core.js" ? "\n)(bridge, native);\n" : "\n)(bridge);\n";
    }
    script +=
        "Object.defineProperty(window, \"__KELTO__\", {value: Object.freeze({invoke: bridge.invoke, "
        "listen: bridge.listen, currentWindow: bridge.currentWindow, fetch: bridge.fetch})});\n})();\n";
    return script;
}

}  // namespace kelto_lib::shell
