#pragma once

#include <cstdint>

#include "hardware/camera/handover.hpp"
#include "hardware/camera/scanner.hpp"
#include "shell/app.hpp"

namespace kelto_lib::hardware::camera {

/// The body of the thread "kelto-qr-scanner": opens camera `index` in the format closest to
/// 1280 × 720 at 30 frames a second, reports once, then reads frames and broadcasts each new
/// QR text as "hardware://qr-scan" until its flag is set (it then publishes `idle`) or 30 grabs
/// in a row fail (it then publishes `error`). It marks `worker.release` once the camera is closed.
void qr_scanner_worker(shell::App app, std::uint32_t index, WorkerLink worker, ReportSender report,
                       ScannerTimings timings);

}  // namespace kelto_lib::hardware::camera
