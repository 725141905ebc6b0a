#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "shell/app_context.hpp"
#include "shell/builtins.hpp"
#include "shell/deployment.hpp"
#include "shell/ipc.hpp"
#include "shell/result.hpp"

namespace kelto_lib::shell {

/// Adds a plug-in's built-in commands once the application handle exists.
using Plugin = std::function<void(BuiltinRegistry& registry, App app, const AppContext& context)>;
/// Runs once, after the loop has started and the main window exists.
using SetupHook = std::function<Expected<Done>(App app)>;

struct RunSettings {
    /// Lets WebKitWebDriver drive the main window (test executable only).
    bool automation_allowed = false;
    /// Scripts run at document start in every frame, ahead of the pages' own (test executable only).
    std::vector<std::string> observer_scripts;
    /// The origin of a development server whose pages take the embedded ones' place, as the
    /// private origin (test executable only); empty for the embedded pages.
    std::string dev_server_origin;
};

/// What the program hands to the shell before it runs: plug-ins, managed records, the handler of
/// its own commands and the setup hook.
class AppBuilder {
public:
    AppBuilder();

    AppBuilder& plugin(Plugin plugin);
    /// Registering a type twice is fatal.
    template <class T, class... Args>
    AppBuilder& manage(Args&&... args) {
        m_core->state.manage<T>(std::forward<Args>(args)...);
        return *this;
    }
    AppBuilder& invoke_handler(ProgramCommands commands);
    AppBuilder& setup(SetupHook hook);

    /// Opens the main window and runs the event loop until the window closes or the application
    /// asks to exit; returns the exit code. Fails when the display or the HTTP engine cannot be had.
    Expected<int> run(AppContext context, const Deployment& deployment, RunSettings settings);

private:
    std::shared_ptr<AppCore> m_core;
    std::vector<Plugin> m_plugins;
    ProgramCommands m_commands;
    SetupHook m_setup;
};

}  // namespace kelto_lib::shell
