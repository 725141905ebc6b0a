#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/page_setup.hpp"
#include "shell/json.hpp"
#include "shell/runtime.hpp"

namespace kelto_lib::platform {
class HttpEngine;
}

namespace kelto_lib::shell {

/// What the window layer plugs into the application. Tests plug in recorders.
struct AppHooks {
    /// Sends an event to every web view. Failures are the caller's to ignore.
    std::function<void(std::string_view event, const std::string& payload_json)> broadcast;
    /// Asks the event loop to end the application with this exit code.
    std::function<void(int code)> exit;
    /// Sets the paper the next print dialog opens with.
    std::function<void(platform::Paper paper)> set_paper;
};

/// The records that outlive one command, one value per type.
class ManagedState {
public:
    /// Registering a type twice is a programming error, fatal as in any shell.
    template <class T, class... Args>
    void manage(Args&&... args) {
        std::lock_guard lock(m_mutex);
        auto [it, inserted] = m_values.try_emplace(std::type_index(typeid(T)));
        if (!inserted) {
            std::fputs("state already managed for this type\n", stderr);
            std::abort();
        }
        it->second = std::make_shared<T>(std::forward<Args>(args)...);
    }

    /// The record of type T, or null when it was never registered.
    template <class T>
    T* find() const {
        std::lock_guard lock(m_mutex);
        auto it = m_values.find(std::type_index(typeid(T)));
        return it == m_values.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_values;
};

struct AppCore {
    ManagedState state;
    AppHooks hooks;
    Runtime* runtime = nullptr;
    platform::HttpEngine* http = nullptr;
    /// The application's own folder: cookie jar and downloaded updates.
    std::filesystem::path data_dir;
};

/// A cheap, copyable handle on the running application.
class App {
public:
    App() = default;
    explicit App(std::shared_ptr<AppCore> core) : m_core(std::move(core)) {}

    template <class T>
    T* state() const {
        return m_core->state.find<T>();
    }

    /// Broadcasts `payload` under `event` to every web view; the outcome is not looked at. Text
    /// that is not UTF-8 (a device's name, say) is repaired rather than thrown over.
    void emit(std::string_view event, const Json& payload) const {
        if (m_core->hooks.broadcast)
            m_core->hooks.broadcast(event, payload.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

    void exit(int code) const {
        if (m_core->hooks.exit) {
            m_core->hooks.exit(code);
        } else {
            std::exit(code);
        }
    }

    /// Gives the print dialog its paper; without a window layer there is nothing to set.
    void set_paper(platform::Paper paper) const {
        if (m_core->hooks.set_paper) m_core->hooks.set_paper(paper);
    }

    asio::any_io_executor executor() const { return m_core->runtime->executor(); }
    asio::thread_pool& blocking_pool() const { return m_core->runtime->blocking_pool(); }
    platform::HttpEngine& http() const { return *m_core->http; }
    const std::filesystem::path& data_dir() const { return m_core->data_dir; }
    AppCore& core() const { return *m_core; }

private:
    std::shared_ptr<AppCore> m_core;
};

}  // namespace kelto_lib::shell
