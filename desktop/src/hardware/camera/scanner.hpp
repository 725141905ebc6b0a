#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "hardware/camera/handover.hpp"
#include "hardware/camera/scanner_status.hpp"
#include "hardware/stop_flag.hpp"
#include "shell/app.hpp"
#include "shell/guarded.hpp"
#include "shell/result.hpp"

namespace kelto_lib::hardware::camera {

/// The scanner's waits. Tests shorten them.
struct ScannerTimings {
    /// A start's whole limit: for the previous worker to let go of the camera and for the new one's report.
    std::chrono::milliseconds start_wait{8000};
    /// After every grab, good or failed: a few frames a second are plenty for cards.
    std::chrono::milliseconds frame_pause{120};
    /// For one frame, before the grab counts as failed.
    std::chrono::milliseconds grab_wait{500};
};

/// The 30th failed grab in a row ends the worker.
inline constexpr int failed_grabs_tolerated = 29;

/// The worker of one start, as the record knows it.
struct WorkerLink {
    StopFlag stop;
    std::shared_ptr<CameraRelease> release = std::make_shared<CameraRelease>();
};

struct ScannerRecord {
    ScannerStatus status;
    /// The running worker's flag.
    std::optional<StopFlag> stop;
    /// The latest start's flag: only its worker's statuses are stored, so a replaced worker says nothing.
    std::optional<StopFlag> newest;
    /// The last worker started, which may still hold the camera.
    std::optional<WorkerLink> holder;
    /// Statuses stored so far: a start whose result would overwrite a newer status sees it moved.
    std::uint64_t stores = 0;
};

/// The managed record of the camera scanner.
struct Scanner {
    explicit Scanner(ScannerTimings timings = {});

    Guarded<ScannerRecord> record;
    const ScannerTimings timings;
    /// Starts run one at a time, so that no worker is left holding the camera unseen.
    Turns starts;
    /// Held from storing a status until it is broadcast, so the page hears them in the order they
    /// were stored. Always taken before the record's lock, never while waiting.
    std::mutex publishing;
};

/// The commands' store: replaces the stored status and broadcasts it. A poisoned record skips
/// the store; the broadcast still goes out.
void store_qr_status(const shell::App& app, Scanner& scanner, const ScannerStatus& status);

/// The worker's store: the same, as long as no newer start has replaced the worker, which
/// otherwise publishes nothing. With no managed scanner only the broadcast goes out.
void publish_qr_status(const shell::App& app, const StopFlag& worker, const ScannerStatus& status);

/// The stored status; a fresh idle one when the record is poisoned.
ScannerStatus qr_scanner_status(Scanner& scanner);

/// Starts the camera at `device_index` (0 when not given) and waits for its worker's report
/// within the start limit. A running scanner is not restarted. Device failures are `error`
/// statuses; the command itself fails only on a poisoned record or when no thread can be made.
Expected<ScannerStatus> qr_scanner_start(const shell::App& app, Scanner& scanner,
                                         std::optional<std::uint32_t> device_index);

/// Asks the running worker to end and stores an idle status; the worker adds its own idle.
ScannerStatus qr_scanner_stop(const shell::App& app, Scanner& scanner);

/// The cameras, in the camera library's order.
Expected<std::vector<CameraDevice>> qr_scanner_devices();

}  // namespace kelto_lib::hardware::camera
