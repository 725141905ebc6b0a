#pragma once

#include "shell/application.hpp"

namespace kelto_lib {

/// Assembles the application on the shell and runs it: the fetch plug-in, the managed records,
/// the command dispatcher, the setup hook and the compiled-in context. Returns the exit code once
/// the event loop has ended.
int run(shell::RunSettings settings = {});

}  // namespace kelto_lib
