#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <asio/awaitable.hpp>

#include "net/net_status.hpp"
#include "net/probe.hpp"
#include "shell/app.hpp"
#include "shell/guarded.hpp"

namespace kelto_lib::net {

/// The managed record of the connectivity monitor: the `online` verdict of its last probe,
/// empty until the first one. Only the monitor touches it.
struct NetState {
    Guarded<std::optional<bool>> online;
};

struct MonitorPeriods {
    std::chrono::milliseconds after_online = std::chrono::seconds(20);
    std::chrono::milliseconds after_offline = std::chrono::seconds(5);
};

struct MonitorStep {
    bool broadcast = false;
    std::chrono::milliseconds pause{0};
};

/// What the monitor does after a probe: broadcast when the verdict differs from the stored one
/// (an empty one differs from both), then wait the period that the verdict calls for.
MonitorStep monitor_step(std::optional<bool> previous, bool online, const MonitorPeriods& periods);

using Probe = std::function<asio::awaitable<NetStatus>()>;

/// Probes for ever, storing each verdict in the app's NetState and broadcasting "net://status"
/// when it changes. The pause is measured from the end of each probe.
asio::awaitable<void> net_monitor_loop(shell::App app, Probe probe, MonitorPeriods periods);

/// Starts the monitor over the app's HTTP engine for the life of the process.
void spawn_net_monitor(shell::App app, ProbeSettings settings);

}  // namespace kelto_lib::net
