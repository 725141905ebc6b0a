#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "shell/builtins.hpp"
#include "shell/guarded.hpp"

namespace kelto_lib::shell {

/// Event names are letters, digits and "-", "/", ":", "_", as in "net://status".
bool is_valid_event_name(std::string_view name);

/// The script that hands one event to the bridge's listener table in the page.
std::string delivery_script(std::string_view event, const std::string& payload_json);

/// The page's event listeners, and delivery of broadcasts to the web view that carries the bridge.
/// Only events that the page listens to are sent, so a broadcast costs nothing while nobody listens.
class EventHub {
public:
    /// Runs a script in the bridge's web view; callable from any thread.
    using Evaluate = std::function<void(std::string script)>;
    explicit EventHub(Evaluate evaluate);

    std::uint64_t listen(const std::string& event);
    void unlisten(const std::string& event, std::uint64_t id);
    /// The page was replaced (reload, crash): its listeners went with it.
    void forget_listeners();
    bool has_listeners(std::string_view event) const;

    /// Sends `payload_json` under `event` when the page listens to it.
    void broadcast(std::string_view event, const std::string& payload_json) const;

private:
    Evaluate m_evaluate;
    mutable Guarded<std::map<std::string, std::set<std::uint64_t>, std::less<>>> m_listeners;
    std::atomic<std::uint64_t> m_next_id{1};
};

/// `event|emit`, `event|emit_to`, `event|listen`, `event|unlisten`, and the application-level
/// `app|listen` and `app|unlisten`. `window_label` is the label of the bridge's window, the only
/// target that `emit_to` can reach.
void register_event_builtins(BuiltinRegistry& registry, EventHub& hub, std::string window_label);

}  // namespace kelto_lib::shell
