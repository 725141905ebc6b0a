#pragma once

#include "shell/command.hpp"
#include "shell/result.hpp"

namespace kelto_lib {

// The bodies of the USB scanner family's sync commands: arguments and managed record come out
// of the call in the order of the command table.
Expected<Json> usb_scanner_status_command(const shell::CommandCall& call);
Expected<Json> usb_scanner_start_command(const shell::CommandCall& call);
Expected<Json> usb_scanner_stop_command(const shell::CommandCall& call);
Expected<Json> usb_scanner_devices_command(const shell::CommandCall& call);

}  // namespace kelto_lib
