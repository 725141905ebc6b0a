#include "hardware/camera/worker.hpp"

#include <thread>

#include "hardware/camera/format_choice.hpp"
#include "hardware/camera/grey_image.hpp"
#include "hardware/camera/repeat_filter.hpp"
#include "hardware/qr/decode_qr.hpp"
#include "hardware/qr/scan_event.hpp"
#include "platform/camera.hpp"
#include "shell/clock.hpp"

namespace kelto_lib::hardware::camera {

namespace {

/// Marks the release when the worker ends, however it ends. Declared before the camera, so the
/// camera is closed and dropped first.
struct ReleaseOnExit {
    std::shared_ptr<CameraRelease> release;
    ~ReleaseOnExit() { release->mark(); }
};

void frame_loop(const shell::App& app, std::uint32_t index, const std::string& name, const WorkerLink& worker,
                platform::Camera& camera, const ScannerTimings& timings) {
    GreyConverter converter;
    GreyImage grey;
    RepeatFilter repeats;
    int failures = 0;
    for (;;) {
        if (worker.stop.stop_requested()) {
            camera.stop_stream();
            publish_qr_status(app, worker.stop, idle_status(unix_millis()));
            return;
        }
        {
            auto frame = camera.grab(timings.grab_wait);
            if (!frame) {
                if (++failures > failed_grabs_tolerated) {
                    camera.stop_stream();
                    publish_qr_status(app, worker.stop,
                                      error_status(index, name, frame.error(), unix_millis()));
                    return;
                }
            } else {
                // A frame that cannot be made grey is skipped; it is no failed grab.
                if (converter.convert(frame->view(), grey)) {
                    for (auto& text : decode_qr(grey.width, grey.height, grey.pixels)) {
                        if (repeats.admit(text, std::chrono::steady_clock::now()))
                            app.emit(qr_scan_event, to_json(ScanEvent{std::move(text), unix_millis()}));
                    }
                }
                failures = 0;
            }
        }
        std::this_thread::sleep_for(timings.frame_pause);
    }
}

}  // namespace

void qr_scanner_worker(shell::App app, std::uint32_t index, WorkerLink worker, ReportSender report,
                       ScannerTimings timings) {
    ReleaseOnExit released{worker.release};
    auto camera = platform::Camera::open(index, platform::all_frame_formats);
    if (!camera) {
        report.send({false, camera.error()});
        return;
    }
    const std::string name = camera->name();
    // A camera that lists nothing, or refuses the choice, keeps the format it opened with.
    if (auto choice = choose_format(camera->formats())) (void)camera->request_format(*choice);
    auto streaming = camera->start_stream();
    if (!streaming) {
        report.send({false, streaming.error()});
        return;
    }
    report.send({true, name});
    frame_loop(app, index, name, worker, *camera, timings);
}

}  // namespace kelto_lib::hardware::camera
