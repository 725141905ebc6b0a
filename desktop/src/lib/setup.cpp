#include "lib/setup.hpp"

#include "hardware/fingerprint/fingerprint_monitor.hpp"
#include "net/net_monitor.hpp"
#include "shell/deployment.hpp"

namespace kelto_lib {

Expected<Done> setup_hook(shell::App app) {
    // The first probe starts now, before the page asks for anything.
    net::spawn_net_monitor(app, net::probe_settings(compiled_deployment()));
    hardware::fingerprint::start_fingerprint_monitor(app);
    return Done{};
}

}  // namespace kelto_lib
