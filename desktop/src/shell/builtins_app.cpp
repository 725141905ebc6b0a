#include "platform/webview.hpp"
#include "shell/builtins.hpp"

namespace kelto_lib::shell {

void register_app_builtins(BuiltinRegistry& registry, const AppIdentity& identity) {
    auto constant = [&registry](std::string name, Json value) {
        registry.add(
            std::move(name),
            answer([value = std::move(value)](const CommandCall&) -> Expected<Json> { return value; }));
    };
    constant("app|name", identity.product_name);
    constant("app|version", identity.version);
    constant("app|identifier", identity.identifier);
    // `cmake --install` lays down plain files, not one of the package formats a bundle names.
    constant("app|bundle_type", nullptr);
    constant("app|framework_version", platform::web_engine_version());
    constant("app|supports_multiple_windows", true);
}

}  // namespace kelto_lib::shell
