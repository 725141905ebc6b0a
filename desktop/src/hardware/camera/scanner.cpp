#include "hardware/camera/scanner.hpp"

#include <utility>

#include "hardware/camera/worker.hpp"
#include "platform/camera.hpp"
#include "platform/named_thread.hpp"
#include "shell/clock.hpp"

namespace kelto_lib::hardware::camera {

namespace {

constexpr const char* late_start = "The camera did not start in time";

/// Store-then-broadcast under the publishing lock. `change` looks at the record under its lock
/// and says whether the status is stored; a refused status is not broadcast either. A poisoned
/// record stores nothing and the status still goes out.
template <class Change>
void publish(const shell::App& app, Scanner& scanner, const ScannerStatus& status, Change&& change) {
    std::lock_guard order(scanner.publishing);
    auto stored = scanner.record.with([&](ScannerRecord& record) {
        if (!change(record)) return false;
        record.status = status;
        ++record.stores;
        return true;
    });
    if (stored && !*stored) return;
    app.emit(scanner_status_event, to_json(status));
}

ScannerRecord start_up_record() {
    ScannerRecord record;
    record.status = idle_status(unix_millis());
    return record;
}

}  // namespace

Scanner::Scanner(ScannerTimings timings_) : record(start_up_record()), timings(timings_) {}

void store_qr_status(const shell::App& app, Scanner& scanner, const ScannerStatus& status) {
    publish(app, scanner, status, [](ScannerRecord&) { return true; });
}

void publish_qr_status(const shell::App& app, const StopFlag& worker, const ScannerStatus& status) {
    auto* scanner = app.state<Scanner>();
    if (!scanner) {
        app.emit(scanner_status_event, to_json(status));
        return;
    }
    publish(app, *scanner, status,
            [&](ScannerRecord& record) { return record.newest && record.newest->same_start(worker); });
}

ScannerStatus qr_scanner_status(Scanner& scanner) {
    auto stored = scanner.record.with([](ScannerRecord& record) { return record.status; });
    return stored ? *stored : idle_status(unix_millis());
}

Expected<ScannerStatus> qr_scanner_start(const shell::App& app, Scanner& scanner,
                                         std::optional<std::uint32_t> device_index) {
    const auto deadline = std::chrono::steady_clock::now() + scanner.timings.start_wait;
    // Starts take turns; one that waited its whole limit for another answers with where that one left things.
    Turn turn(scanner.starts, deadline);
    if (!turn.held()) return qr_scanner_status(scanner);

    struct Found {
        std::optional<ScannerStatus> running;
        std::optional<WorkerLink> holder;
    };
    auto found = scanner.record.with([](ScannerRecord& record) {
        return Found{record.stop && record.status.state == ScannerState::running
                         ? std::optional(record.status)
                         : std::nullopt,
                     record.holder};
    });
    if (!found) return fail("scanner state poisoned");
    if (found->running) return *found->running;

    const auto index = device_index.value_or(0);
    WorkerLink worker;
    std::uint64_t stores_at_start = 0;
    publish(app, scanner, starting_status(index, unix_millis()), [&](ScannerRecord& record) {
        record.newest = worker.stop;
        stores_at_start = record.stores + 1;
        return true;
    });

    // The final status is stored only when nothing was stored since `starting`: otherwise a stop
    // or the worker itself has spoken since, the worker is asked to end and that newer status is the reply.
    auto finish = [&](ScannerStatus status) -> ScannerStatus {
        const bool running = status.state == ScannerState::running;
        if (!running) worker.stop.request_stop();
        std::optional<ScannerStatus> newer;
        publish(app, scanner, status, [&](ScannerRecord& record) {
            if (record.stores != stores_at_start) {
                newer = record.status;
                return false;
            }
            if (running) record.stop = worker.stop;
            return true;
        });
        if (!newer) return status;
        worker.stop.request_stop();
        return *newer;
    };

    // The worker started last lets go of the camera before the new one opens it.
    if (found->holder) {
        found->holder->stop.request_stop();
        if (!found->holder->release->wait_until(deadline))
            return finish(error_status(index, std::nullopt, late_start, unix_millis()));
    }

    auto channel = std::make_shared<StartChannel>();
    auto started = platform::start_detached_thread(
        "kelto-qr-scanner", [app, index, worker, channel, timings = scanner.timings] {
            qr_scanner_worker(app, index, worker, ReportSender(channel), timings);
        });
    if (!started) return started.failure();
    (void)scanner.record.with([&](ScannerRecord& record) { record.holder = worker; });

    auto report = channel->wait_until(deadline);
    if (!report) return finish(error_status(index, std::nullopt, late_start, unix_millis()));
    if (report->running) return finish(running_status(index, std::move(report->text), unix_millis()));
    return finish(error_status(index, std::nullopt, std::move(report->text), unix_millis()));
}

ScannerStatus qr_scanner_stop(const shell::App& app, Scanner& scanner) {
    (void)scanner.record.with([](ScannerRecord& record) {
        if (auto stop = std::exchange(record.stop, std::nullopt)) stop->request_stop();
    });
    auto status = idle_status(unix_millis());
    store_qr_status(app, scanner, status);
    return status;
}

Expected<std::vector<CameraDevice>> qr_scanner_devices() {
    auto cameras = platform::list_cameras();
    if (!cameras) return cameras.failure();
    std::vector<CameraDevice> devices;
    for (auto& camera : *cameras)
        devices.push_back({camera.index, std::move(camera.name), std::move(camera.description)});
    return devices;
}

}  // namespace kelto_lib::hardware::camera
