#pragma once

#include <optional>
#include <string_view>

#include "shell/command.hpp"
#include "shell/ipc.hpp"

namespace kelto_lib {

/// How the program command `name` runs, or nothing when the program has no such command. Names
/// match as exact byte strings.
std::optional<shell::CommandRuns> command_runs(std::string_view name);

/// Runs one of the program's commands. A sync command runs here and has replied when this
/// returns; a task command is handed to the runtime and replies when it finishes. Returns false,
/// sending nothing, when the name is not a program command.
bool dispatch_command(shell::CommandCall&& call);

}  // namespace kelto_lib
