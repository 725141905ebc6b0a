/*
 * Hosts an app core on a real runtime with a temporary data folder, and records what the app
 * broadcasts or its exit request instead of acting on them. The hooks store into members under one
 * mutex and wake waiters, so tests may read from their own thread while workers emit.
 */
#include "support/test_app.hpp"

#include <atomic>
#include <random>

namespace kelto_test {

namespace {
std::filesystem::path make_private_folder() {
    // The counter separates folders within one process, the random number those of different
    // processes.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    auto folder = std::filesystem::temp_directory_path() /
                  ("kelto-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
}
}  // namespace

TestApp::TestApp(unsigned workers)
    : m_data_dir(make_private_folder()), m_runtime(std::make_unique<kelto_lib::shell::Runtime>(workers, 2)) {
    auto core = std::make_shared<kelto_lib::shell::AppCore>();
    // The core gets only a plain pointer; this object keeps ownership of the runtime.
    core->runtime = m_runtime.get();
    core->data_dir = m_data_dir;
    core->hooks.broadcast = [this](std::string_view name, const std::string& payload) {
        std::lock_guard lock(m_mutex);
        m_events.push_back({std::string(name), kelto_lib::Json::parse(payload)});
        m_changed.notify_all();
    };
    core->hooks.exit = [this](int code) {
        std::lock_guard lock(m_mutex);
        m_exit_code = code;
        m_changed.notify_all();
    };
    m_app = kelto_lib::shell::App(std::move(core));
}

TestApp::~TestApp() {
    // The runtime goes first, while the mutex and event list its hooks use still exist and before
    // the data folder is removed.
    m_runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_data_dir, ignored);
}

std::vector<RecordedEvent> TestApp::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<RecordedEvent> TestApp::events_named(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    std::vector<RecordedEvent> named;
    for (const auto& event : m_events)
        if (event.name == name) named.push_back(event);
    return named;
}

bool TestApp::wait_for_events(const std::string& name, std::size_t count,
                              std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_mutex);
    // Events recorded before the call count too, and more than `count` also satisfies the wait.
    return m_changed.wait_for(lock, limit, [&] {
        std::size_t seen = 0;
        for (const auto& event : m_events)
            if (event.name == name) ++seen;
        return seen >= count;
    });
}

std::optional<int> TestApp::exit_code() const {
    std::lock_guard lock(m_mutex);
    return m_exit_code;
}

}  // namespace kelto_test
