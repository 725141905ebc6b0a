#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "shell/app.hpp"
#include "shell/clock.hpp"
#include "shell/json.hpp"
#include "shell/result.hpp"

namespace kelto_lib::hardware::fingerprint {

struct WatchTimings {
    /// After every capture pass, and between looks at the pause flag while paused.
    std::chrono::milliseconds capture_pause = std::chrono::milliseconds(120);
    /// Before opening again when the reader is missing or failing.
    std::chrono::milliseconds reopen_delay = std::chrono::seconds(2);
    /// A finger kept on the reader yields at most one scan in this time.
    std::chrono::milliseconds scan_spacing = std::chrono::seconds(3);
};

/// Whether a finger captured at `now` may be turned into a scan, given when the last scan went out.
bool scan_due(std::optional<std::chrono::steady_clock::time_point> last_scan,
              std::chrono::steady_clock::time_point now, std::chrono::milliseconds spacing);

/// The payload of "hardware://fingerprint-scan": matching it to a student is the platform's work,
/// so the student, score and candidates travel empty.
Json fingerprint_scan(const std::string& template_text, EpochMillis at);

/// How a detached thread is started: a seam so that a failed start can be tried.
using ThreadStarter = std::function<Expected<Done>(const std::string& name, std::function<void()> job)>;

/// Asks for the watch. At most one watch thread ever runs: one that was asked to end but has not
/// yet done so simply carries on. A thread that cannot be created leaves WATCH_RUNNING clear.
void start_fingerprint_watch(shell::App app, WatchTimings timings = {}, ThreadStarter start = {});

/// Asks a running watch to let go of the reader and waits at most 2 s for it to do so. False,
/// at once, when the watch is not running.
bool pause_fingerprint_watch();

}  // namespace kelto_lib::hardware::fingerprint
