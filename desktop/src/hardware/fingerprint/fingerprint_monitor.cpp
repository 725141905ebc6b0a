#include "hardware/fingerprint/fingerprint_monitor.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "platform/named_thread.hpp"

namespace kelto_lib::hardware::fingerprint {

void fingerprint_monitor_loop(shell::App app, std::chrono::milliseconds period, StopFlag stop) {
    auto* record = app.state<Fingerprint>();
    if (record == nullptr) {
        // Start-up registers every managed record before the setup hook runs.
        std::fputs("the fingerprint monitor needs the Fingerprint record\n", stderr);
        std::abort();
    }
    std::optional<FingerprintState> published;
    for (;;) {
        std::this_thread::sleep_for(period);
        if (stop.stop_requested()) return;
        // A reader held open, or wanted by the watch, is left alone.
        if (fingerprint_busy()) continue;
        auto status = probe_fingerprint();
        // A change of count or name alone is not news.
        if (published == status.state) continue;
        publish_fingerprint_status(app, *record, status);
        published = status.state;
    }
}

void start_fingerprint_monitor(shell::App app) {
    (void)platform::start_detached_thread("kelto-fingerprint-monitor", [app = std::move(app)] {
        fingerprint_monitor_loop(app, std::chrono::seconds(3), StopFlag());
    });
}

}  // namespace kelto_lib::hardware::fingerprint
