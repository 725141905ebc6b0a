#pragma once

#include <functional>
#include <string>

#include "shell/result.hpp"

namespace kelto_lib::platform {

/// Runs `job` on a new detached thread called `name` (the system keeps its first 15 bytes).
/// Fails with the system's error text when no thread can be created.
Expected<Done> start_detached_thread(std::string name, std::function<void()> job);

}  // namespace kelto_lib::platform
