#pragma once

#include <asio/awaitable.hpp>

#include "shell/command.hpp"
#include "shell/json.hpp"
#include "shell/result.hpp"

namespace kelto_lib::hardware::fingerprint {

// The reader's commands. Each sync one replies a FingerprintStatus and never fails: a device
// problem is a status.

/// The stored status, or a fresh probe (neither stored nor broadcast) while none is stored.
Expected<Json> fingerprint_status(const shell::CommandCall& call);
/// Pauses the watch (waiting at most 2 s), opens the reader for enrolment, publishes.
Expected<Json> fingerprint_open(const shell::CommandCall& call);
/// Closes the reader, lets the watch take it back, probes and publishes.
Expected<Json> fingerprint_close(const shell::CommandCall& call);
/// Probes and publishes.
Expected<Json> fingerprint_refresh(const shell::CommandCall& call);
/// Starts the watch, probes and publishes.
Expected<Json> fingerprint_watch_start(const shell::CommandCall& call);
/// Asks the watch to end (it closes its reader at its next look), probes and publishes.
Expected<Json> fingerprint_watch_stop(const shell::CommandCall& call);

/// Enrols a finger on the runtime's blocking pool; `timeoutSeconds` (optional) defaults to 60.
/// Replies an EnrolmentResult or fails with the enrolment's code.
asio::awaitable<Expected<Json>> fingerprint_enrol(const shell::CommandCall& call);

}  // namespace kelto_lib::hardware::fingerprint
