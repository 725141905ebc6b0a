#include "shell/ipc_bridge.hpp"

#include "shell/json.hpp"

namespace kelto_lib::shell {

std::string bridge_script(std::span<const BridgePart> parts, const BridgeSettings& settings) {
    Json native = {{"secret", settings.secret},
                   {"handler", settings.message_handler},
                   {"label", settings.window_label},
                   {"origin", settings.private_origin}};
    std::string script = "(() => {\n\"use strict\";\n";
    // The user script is limited to the private origin's top frame already; this says it twice.
    script += "if (window.top !== window || location.origin !== " + Json(settings.private_origin).dump() +
              ") return;\n";
    script += "const native = Object.freeze(" + native.dump() + ");\nconst bridge = {};\n";
    for (const auto& part : parts) {
        script += "// " + std::string(part.name) + "\n(";
        script += part.source;
        script += part.name == "core.js" ? ")(bridge, native);\n" : ")(bridge);\n";
    }
    script +=
        "Object.defineProperty(window, \"__KELTO__\", {value: Object.freeze({invoke: bridge.invoke, "
        "listen: bridge.listen, currentWindow: bridge.currentWindow, fetch: bridge.fetch})});\n})();\n";
    return script;
}

}  // namespace kelto_lib::shell
