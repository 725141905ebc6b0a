#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "shell/app_context.hpp"
#include "shell/command.hpp"

namespace kelto_lib::platform {
class Desktop;
}

namespace kelto_lib::shell {

/// Called on the UI thread; must not block. Reply from any thread (Reply is thread-safe).
using BuiltinHandler = std::function<void(CommandCall call)>;

/// The shell's own commands, named "area|command". Which of them the page may call is the
/// grant's business; a name that is not here does not exist.
class BuiltinRegistry {
public:
    /// Adding a name twice is a programming error, fatal as in any shell.
    void add(std::string name, BuiltinHandler handler);
    const BuiltinHandler* find(std::string_view name) const;

private:
    std::map<std::string, BuiltinHandler, std::less<>> m_handlers;
};

/// Runs `body` and replies its result: the common shape of a builtin that answers at once.
template <class Body>
BuiltinHandler answer(Body body) {
    return [body = std::move(body)](CommandCall call) { call.reply.send(body(call)); };
}

/// The application identity queries: `app|name`, `app|version`, `app|identifier`,
/// `app|bundle_type`, `app|framework_version`, `app|supports_multiple_windows`.
void register_app_builtins(BuiltinRegistry& registry, const AppIdentity& identity);

/// The read-only queries of the window labelled `label`, its maximise toggle and the request for
/// the user's attention: every `window|...` command of the grant.
void register_window_builtins(BuiltinRegistry& registry, platform::Desktop& desktop, std::string label);

}  // namespace kelto_lib::shell
