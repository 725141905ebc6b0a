#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/result.hpp"

namespace kelto_lib::platform {

/// Runs `program` (looked up on PATH) with `arguments` as its argv, never through a shell, with
/// its standard streams on /dev/null, and waits for it to exit. Exit code 0 is success; any
/// other outcome fails with a text naming the program.
Expected<Done> run_and_wait(const std::string& program, const std::vector<std::string>& arguments);

/// Starts the executable at `program` with `arguments` in a session of its own, so that it
/// outlives this process, and returns at once without waiting. Fails with the system's error
/// text when it cannot be started (a folder, a file that is not a program, no permission).
Expected<Done> start_detached(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments);

}  // namespace kelto_lib::platform
