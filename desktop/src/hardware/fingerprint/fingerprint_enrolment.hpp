#pragma once

#include <cstdint>
#include <string>

#include "shell/app.hpp"
#include "shell/json.hpp"
#include "shell/result.hpp"

namespace kelto_lib::hardware::fingerprint {

/// Images an enrolment captures.
inline constexpr std::uint32_t enrolment_captures = 3;

struct EnrolmentResult {
    std::string template_text;
};

Json to_json(const EnrolmentResult& result);
/// The payload of "hardware://fingerprint-progress" after `captured` images.
Json enrolment_progress(std::uint32_t captured);

/// Captures three images from the reader that `fingerprint_open` left in the slot and makes
/// their template, broadcasting progress after each image. Blocks. Fails with "not-open" (no
/// reader in the slot, at the start or at any attempt), "open-failed" (the slot's lock was left
/// unusable), "timeout" (no third image before the deadline) or "captures-differ" (no image
/// gave minutiae); a time-out too large to set a deadline by fails with a text of its own.
Expected<EnrolmentResult> enrol_fingerprint(const shell::App& app, std::uint64_t timeout_seconds);

}  // namespace kelto_lib::hardware::fingerprint
