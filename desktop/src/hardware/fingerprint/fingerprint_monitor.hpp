#pragma once

#include <chrono>

#include "hardware/stop_flag.hpp"
#include "shell/app.hpp"

namespace kelto_lib::hardware::fingerprint {

/// Every `period`, while nothing holds the reader, probes it and publishes the status when its
/// state word differs from the last one published (the first probe always is). Ends only when
/// `stop` is set; the program's monitor never sets it.
void fingerprint_monitor_loop(shell::App app, std::chrono::milliseconds period, StopFlag stop);

/// Starts the monitor thread "kelto-fingerprint-monitor" for the life of the process. A thread
/// that cannot be created is not retried.
void start_fingerprint_monitor(shell::App app);

}  // namespace kelto_lib::hardware::fingerprint
