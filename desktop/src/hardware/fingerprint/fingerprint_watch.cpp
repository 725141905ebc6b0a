#include "hardware/fingerprint/fingerprint_watch.hpp"

#include <mutex>
#include <thread>
#include <vector>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "hardware/fingerprint/fingerprint_template.hpp"
#include "platform/named_thread.hpp"

namespace kelto_lib::hardware::fingerprint {

namespace {

using std::chrono::steady_clock;

/// Whether the watch thread exists. Its start and its end are decided under this mutex, so a
/// start never races a thread that is about to end.
struct WatchThread {
    std::mutex mutex;
    bool alive = false;
};

WatchThread& watch_thread() {
    // Never destroyed: the detached thread may outlive static destruction at exit.
    static auto& thread = *new WatchThread();
    return thread;
}

/// The thread's last look at WATCH_RUNNING: true when it is to end now.
bool watch_may_end() {
    auto& thread = watch_thread();
    std::lock_guard lock(thread.mutex);
    if (WATCH_RUNNING.load()) return false;
    thread.alive = false;
    return true;
}

struct CaptureState {
    std::optional<steady_clock::time_point> last_scan;
};

/// Captures on the reader that `opening` put in the slot until the watch is stopped or paused or
/// the reader is gone.
void capture_until_released(const shell::App& app, std::uint64_t opening, const WatchTimings& timings,
                            CaptureState& capture) {
    auto size = open_image_size();
    std::vector<std::uint8_t> image(image_buffer_bytes(size ? *size : ImageSize{smallest_image_bytes, 1}));
    std::vector<std::uint8_t> sdk_template(sdk_template_bytes);
    while (WATCH_RUNNING.load() && !WATCH_PAUSED.load()) {
        auto acquired =
            acquire_fingerprint(image, std::span<std::uint8_t, sdk_template_bytes>(sdk_template), opening);
        if (!acquired) return;
        if (acquired->result == 0 && scan_due(capture.last_scan, steady_clock::now(), timings.scan_spacing)) {
            const CapturedImage captured{image, acquired->size.width, acquired->size.height};
            if (auto template_text = build_template({&captured, 1})) {
                capture.last_scan = steady_clock::now();
                app.emit("hardware://fingerprint-scan", fingerprint_scan(*template_text, unix_millis()));
            }
        }
        std::this_thread::sleep_for(timings.capture_pause);
    }
}

void fingerprint_watch_loop(const shell::App& app, const WatchTimings& timings) {
    CaptureState capture;
    for (;;) {
        if (!WATCH_RUNNING.load()) {
            // The reader this thread opened was closed when its capture ended.
            WATCH_IDLE.store(true);
            if (watch_may_end()) return;
            continue;
        }
        if (WATCH_PAUSED.load()) {
            WATCH_IDLE.store(true);
            std::this_thread::sleep_for(timings.capture_pause);
            continue;
        }
        auto opened = open_free_fingerprint_device();
        if (!opened) {
            // Someone else holds the reader, or a pause has just begun.
            WATCH_IDLE.store(true);
            std::this_thread::sleep_for(timings.capture_pause);
            continue;
        }
        if (opened->status.state != FingerprintState::ready) {
            WATCH_IDLE.store(true);
            std::this_thread::sleep_for(timings.reopen_delay);
            continue;
        }
        WATCH_IDLE.store(false);
        capture_until_released(app, opened->opening, timings, capture);
        close_fingerprint_device_opened_by(opened->opening);
        WATCH_IDLE.store(true);
    }
}

}  // namespace

bool scan_due(std::optional<steady_clock::time_point> last_scan, steady_clock::time_point now,
              std::chrono::milliseconds spacing) {
    return !last_scan || now - *last_scan >= spacing;
}

Json fingerprint_scan(const std::string& template_text, EpochMillis at) {
    return Json{{"template", template_text}, {"version", template_version},
                {"studentId", nullptr},      {"score", nullptr},
                {"candidates", 0},           {"at", at}};
}

void start_fingerprint_watch(shell::App app, WatchTimings timings, ThreadStarter start) {
    if (!start) start = platform::start_detached_thread;
    auto& thread = watch_thread();
    std::lock_guard lock(thread.mutex);
    if (WATCH_RUNNING.exchange(true)) return;
    if (thread.alive) return;
    auto started = start("kelto-fingerprint-watch",
                         [app = std::move(app), timings] { fingerprint_watch_loop(app, timings); });
    if (!started) {
        WATCH_RUNNING.store(false);
        return;
    }
    thread.alive = true;
}

bool pause_fingerprint_watch() {
    if (!WATCH_RUNNING.load()) return false;
    WATCH_PAUSED.store(true);
    for (int look = 0; look < 40; ++look) {
        if (WATCH_IDLE.load()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace kelto_lib::hardware::fingerprint
