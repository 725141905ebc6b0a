#pragma once

#include <cstdint>
#include <optional>

#include "shell/json.hpp"

namespace kelto_lib::updater {

/// The payload of "updater://progress".
struct UpdateProgress {
    std::uint64_t downloaded = 0;
    std::optional<std::uint64_t> total;  // the announced size, when there is one
    std::optional<double> percent;
    bool done = false;
};

/// {downloaded, total, percent, done}; a percent that is not finite is written as null.
Json to_json(const UpdateProgress& progress);

/// Bytes between two progress events: a hundredth of the announced size but at least 64 KiB,
/// or 512 KiB when no size is announced.
std::uint64_t progress_step(std::optional<std::uint64_t> total);

/// Counts the bytes written and says when the next event is due.
class ProgressMeter {
public:
    explicit ProgressMeter(std::optional<std::uint64_t> total)
        : m_total(total), m_step(progress_step(total)) {}

    /// Adds a written chunk; returns the event to broadcast once a whole step has passed since the last one.
    std::optional<UpdateProgress> add(std::uint64_t bytes);
    /// The final event: percent exactly 100.
    UpdateProgress finish() const;

    std::uint64_t downloaded() const { return m_downloaded; }

private:
    std::optional<std::uint64_t> m_total;
    std::uint64_t m_step;
    std::uint64_t m_downloaded = 0;
    std::uint64_t m_last_reported = 0;
};

}  // namespace kelto_lib::updater
