#pragma once

#include <functional>
#include <string>

#include "shell/result.hpp"

namespace kelto_lib::platform {

/// Starts `job` on a detached thread called `name` (at most 15 bytes are shown by the system),
/// which has its name when this returns. Fails with the system's error text when no thread can be
/// made; `job` is then dropped.
Expected<Done> start_detached_thread(const std::string& name, std::function<void()> job);

}  // namespace kelto_lib::platform
