#include "net/net_monitor.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>

namespace kelto_lib::net {

MonitorStep monitor_step(std::optional<bool> previous, bool online, const MonitorPeriods& periods) {
    return MonitorStep{previous != online, online ? periods.after_online : periods.after_offline};
}

asio::awaitable<void> net_monitor_loop(shell::App app, Probe probe, MonitorPeriods periods) {
    auto* state = app.state<NetState>();
    asio::steady_timer timer(app.executor());
    for (;;) {
        NetStatus status = co_await probe();
        // A poisoned record reads as empty, so the verdict is broadcast rather than lost.
        auto previous = state->online.with(
            [&](std::optional<bool>& stored) { return std::exchange(stored, status.online); });
        auto step = monitor_step(previous ? *previous : std::nullopt, status.online, periods);
        if (step.broadcast) app.emit("net://status", to_json(status));
        timer.expires_after(step.pause);
        co_await timer.async_wait(asio::use_awaitable);
    }
}

void spawn_net_monitor(shell::App app, ProbeSettings settings) {
    if (app.state<NetState>() == nullptr) {
        // Start-up registers every managed record before the setup hook runs.
        std::fputs("the connectivity monitor needs the NetState record\n", stderr);
        std::abort();
    }
    auto probe = [app, settings = std::move(settings)]() { return probe_connectivity(settings, app.http()); };
    asio::co_spawn(app.executor(), net_monitor_loop(app, std::move(probe), MonitorPeriods{}), asio::detached);
}

}  // namespace kelto_lib::net
