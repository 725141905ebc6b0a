#include "hardware/fingerprint/fingerprint_commands.hpp"

#include <asio/co_spawn.hpp>
#include <asio/use_awaitable.hpp>
#include <exception>
#include <optional>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "hardware/fingerprint/fingerprint_enrolment.hpp"
#include "hardware/fingerprint/fingerprint_status.hpp"
#include "hardware/fingerprint/fingerprint_watch.hpp"

namespace kelto_lib::hardware::fingerprint {

namespace {

constexpr std::uint64_t default_enrolment_timeout_seconds = 60;

/// Runs `steps` with the call's managed record, then publishes and replies the status they end with.
template <class Steps>
Expected<Json> publish_after(const shell::CommandCall& call, Steps&& steps) {
    auto* record = call.app.state<Fingerprint>();
    if (record == nullptr) return fail("state not managed for the command `" + call.name + "`");
    FingerprintStatus status = steps();
    publish_fingerprint_status(call.app, *record, status);
    return to_json(status);
}

}  // namespace

Expected<Json> fingerprint_status(const shell::CommandCall& call) {
    auto* record = call.app.state<Fingerprint>();
    if (record == nullptr) return fail("state not managed for the command `" + call.name + "`");
    auto stored = record->status.with([](std::optional<FingerprintStatus>& status) { return status; });
    // A poisoned record answers as an empty one.
    if (stored && *stored) return to_json(**stored);
    return to_json(probe_fingerprint());
}

Expected<Json> fingerprint_open(const shell::CommandCall& call) {
    return publish_after(call, [] {
        pause_fingerprint_watch();
        return open_fingerprint_device();
    });
}

Expected<Json> fingerprint_close(const shell::CommandCall& call) {
    return publish_after(call, [] {
        close_fingerprint_device();
        WATCH_PAUSED.store(false);
        return probe_fingerprint();
    });
}

Expected<Json> fingerprint_refresh(const shell::CommandCall& call) {
    return publish_after(call, [] { return probe_fingerprint(); });
}

Expected<Json> fingerprint_watch_start(const shell::CommandCall& call) {
    return publish_after(call, [&] {
        start_fingerprint_watch(call.app);
        return probe_fingerprint();
    });
}

Expected<Json> fingerprint_watch_stop(const shell::CommandCall& call) {
    return publish_after(call, [] {
        WATCH_RUNNING.store(false);
        return probe_fingerprint();
    });
}

asio::awaitable<Expected<Json>> fingerprint_enrol(const shell::CommandCall& call) {
    auto timeout = shell::arg<std::optional<std::uint64_t>>(call, "timeoutSeconds");
    if (!timeout) co_return timeout.failure();
    const auto app = call.app;
    const auto seconds = timeout->value_or(default_enrolment_timeout_seconds);

    std::optional<Expected<EnrolmentResult>> outcome;
    try {
        co_await asio::co_spawn(
            app.blocking_pool(),
            [&]() -> asio::awaitable<void> {
                outcome.emplace(enrol_fingerprint(app, seconds));
                co_return;
            },
            asio::use_awaitable);
    } catch (const std::exception& error) {
        co_return fail(error.what());
    }
    if (!*outcome) co_return outcome->failure();
    co_return to_json(**outcome);
}

}  // namespace kelto_lib::hardware::fingerprint
