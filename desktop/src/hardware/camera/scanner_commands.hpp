#pragma once

#include <asio/awaitable.hpp>

#include "shell/command.hpp"
#include "shell/json.hpp"
#include "shell/result.hpp"

/// The camera scanner's command bodies as the dispatcher calls them: each takes its managed
/// record and arguments from the call, in the command table's order, and replies JSON.
namespace kelto_lib::hardware::camera::commands {

Expected<Json> qr_scanner_status(const shell::CommandCall& call);
Expected<Json> qr_scanner_start(const shell::CommandCall& call);
Expected<Json> qr_scanner_stop(const shell::CommandCall& call);
Expected<Json> qr_scanner_simulate(const shell::CommandCall& call);
Expected<Json> qr_scanner_devices(const shell::CommandCall& call);
/// Cameras need no grant on Linux.
asio::awaitable<Expected<Json>> camera_permission(const shell::CommandCall& call);

}  // namespace kelto_lib::hardware::camera::commands
