#pragma once

#include "shell/app.hpp"
#include "shell/result.hpp"

namespace kelto_lib {

/// Starts the watchers that live for the whole process. Runs once, after the main window exists.
Expected<Done> setup_hook(shell::App app);

}  // namespace kelto_lib
