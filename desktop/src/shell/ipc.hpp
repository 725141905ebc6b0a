#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/app.hpp"
#include "shell/builtins.hpp"
#include "shell/command.hpp"
#include "shell/command_thread.hpp"
#include "shell/grant.hpp"
#include "shell/json.hpp"
#include "shell/result.hpp"

namespace kelto_lib::shell {

/// One call as the page's script sent it, after the checks.
struct IpcRequest {
    std::string command;
    Json args = Json::object();
};

/// Reads a message of the page's script: a JSON object text with `secret`, `cmd` and an optional
/// `args` object. The secret is checked first, so a caller without it learns nothing else.
Expected<IpcRequest> parse_ipc_message(std::string_view text, std::string_view secret);

/// Whether `page_uri` is a page of `origin` ("scheme://host"): the origin then "/" or the end.
bool is_page_of_origin(std::string_view page_uri, std::string_view origin);

/// The text the page's script receives: {"ok": value} or {"error": text}.
std::string encode_reply(const Expected<Json>& result);

/// The refusal of a command that does not exist for the page.
std::string command_not_found(std::string_view command);

/// A fresh per-launch secret: 32 random bytes from the system, as hexadecimal.
std::string make_ipc_secret();

/// How a program command runs: within the call on the command thread, or as a runtime task.
enum class CommandRuns { sync, task };

/// The program's own commands, which the shell knows only through these two functions.
struct ProgramCommands {
    /// How the named command runs, or nothing when there is no such command.
    std::function<std::optional<CommandRuns>(std::string_view name)> runs;
    /// Runs a recognised command; false when the name is not one.
    std::function<bool(CommandCall&&)> dispatch;
};

/// Where a message came from, as the web view reports it.
struct IpcCaller {
    std::string page_uri;
    std::string window_label;
};

struct IpcRouterSettings {
    std::string secret;
    std::string private_origin;
    /// The window whose top frame carries the bridge.
    std::string bridge_window;
};

/// Admits or refuses each message of the page and sends it on: builtins run on the UI thread,
/// sync program commands on the command thread, task commands on the runtime.
class IpcRouter {
public:
    IpcRouter(IpcRouterSettings settings, App app, const Grant& grant, const BuiltinRegistry& builtins,
              ProgramCommands program, CommandThread& command_thread);

    /// Called on the UI thread for every message; `reply` gets exactly one answer.
    void route(const IpcCaller& caller, std::string_view message, Reply reply) const;

private:
    IpcRouterSettings m_settings;
    App m_app;
    const Grant& m_grant;
    const BuiltinRegistry& m_builtins;
    ProgramCommands m_program;
    CommandThread& m_command_thread;
};

}  // namespace kelto_lib::shell
