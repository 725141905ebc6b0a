#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "shell/command.hpp"
#include "shell/json.hpp"

namespace kelto_test {

/// One event as the web view would have received it.
struct RecordedEvent {
    std::string name;
    kelto_lib::Json payload;
};

/// An application for tests: a real runtime, a recorder in place of the web views, and a
/// private temporary data folder. Exit requests are recorded instead of ending the process.
class TestApp {
public:
    explicit TestApp(unsigned workers = 2);
    ~TestApp();

    kelto_lib::shell::App app() const { return m_app; }
    kelto_lib::shell::AppCore& core() const { return m_app.core(); }

    std::vector<RecordedEvent> events() const;
    std::vector<RecordedEvent> events_named(const std::string& name) const;
    /// Waits until `count` events named `name` were broadcast, or the time is up.
    bool wait_for_events(const std::string& name, std::size_t count, std::chrono::milliseconds limit) const;
    std::optional<int> exit_code() const;

    const std::filesystem::path& data_dir() const { return m_data_dir; }

private:
    std::filesystem::path m_data_dir;
    std::unique_ptr<kelto_lib::shell::Runtime> m_runtime;
    kelto_lib::shell::App m_app;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<RecordedEvent> m_events;
    std::optional<int> m_exit_code;
};

/// Runs a command call and waits for its one reply.
struct CallOutcome {
    bool recognised = false;
    std::optional<kelto_lib::Expected<kelto_lib::Json>> reply;
};

template <class Dispatch>
CallOutcome call_and_wait(Dispatch&& dispatch, kelto_lib::shell::App app, std::string name,
                          kelto_lib::Json args = kelto_lib::Json::object(),
                          std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto state = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
    auto result = std::make_shared<std::optional<kelto_lib::Expected<kelto_lib::Json>>>();
    kelto_lib::shell::CommandCall call{
        std::move(name), std::move(args), std::move(app),
        kelto_lib::shell::Reply([state, result](kelto_lib::Expected<kelto_lib::Json> r) {
            std::lock_guard lock(state->first);
            result->emplace(std::move(r));
            state->second.notify_all();
        })};
    CallOutcome outcome;
    outcome.recognised = dispatch(std::move(call));
    if (!outcome.recognised) return outcome;
    std::unique_lock lock(state->first);
    state->second.wait_for(lock, limit, [&] { return result->has_value(); });
    outcome.reply = *result;
    return outcome;
}

}  // namespace kelto_test
