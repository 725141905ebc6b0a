#pragma once

#include <cstddef>
#include <functional>

#include "shell/result.hpp"

namespace kelto_lib::platform {

/// Runs `job` on a new thread with a stack of `stack_bytes` and waits for it to end. Fails when
/// the system cannot start such a thread.
Expected<Done> run_on_new_thread(std::size_t stack_bytes, std::function<void()> job);

}  // namespace kelto_lib::platform
