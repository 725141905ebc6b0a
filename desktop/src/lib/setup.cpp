#include "lib/setup.hpp"

#include "net/net_monitor.hpp"
#include "shell/deployment.hpp"

namespace kelto_lib {

Expected<Done> setup_hook(shell::App app) {
    // The first probe starts now, before the page asks for anything.
    net::spawn_net_monitor(app, net::probe_settings(compiled_deployment()));
    return Done{};
}

}  // namespace kelto_lib
