/*
 * Connects the page's event commands to the hub that remembers which events the page listens to.
 * Listen commands add an id to the hub's table; emit commands check the name, serialise the
 * payload and broadcast it, which runs a script in the web view if the event has a listener. The
 * listener table sits behind a guard, and ids come from an atomic counter outside it.
 */
#include "shell/events.hpp"

namespace kelto_lib::shell {

namespace {

Expected<std::string> event_name(const CommandCall& call) {
    auto name = arg<std::string>(call, "event");
    if (!name) return name;
    // Both listening and emitting pass through this check, so a name with other characters never
    // reaches the hub from a command.
    if (!is_valid_event_name(*name))
        return fail("invalid event name `" + *name + "`: only letters, digits and - / : _ are allowed");
    return name;
}

Json payload_of(const CommandCall& call) {
    // A call without a payload delivers null, so the page's handler still gets an argument.
    auto payload = call.args.find("payload");
    return payload == call.args.end() ? Json(nullptr) : *payload;
}

Expected<Json> listen(EventHub& hub, const CommandCall& call) {
    auto name = event_name(call);
    if (!name) return name.failure();
    return Json(hub.listen(*name));
}

Expected<Json> unlisten(EventHub& hub, const CommandCall& call) {
    auto name = event_name(call);
    if (!name) return name.failure();
    auto id = arg<std::uint64_t>(call, "eventId");
    if (!id) return id.failure();
    // An unknown id or event is no error; the answer is null either way.
    hub.unlisten(*name, *id);
    return Json(nullptr);
}

std::string dump_payload(const Json& payload) {
    // Invalid UTF-8 becomes the replacement character; the default handler would throw instead.
    return payload.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

bool is_valid_event_name(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '/' || c == ':' || c == '_';
        if (!allowed) return false;
    }
    return true;
}

std::string delivery_script(std::string_view event, const std::string& payload_json) {
    // The name is checked on the way in, so quoting it as JSON is enough; the payload is JSON text.
    return "window.__KELTO_EVENT__&&window.__KELTO_EVENT__(" + Json(std::string(event)).dump() + "," +
           payload_json + ")";
}

EventHub::EventHub(Evaluate evaluate) : m_evaluate(std::move(evaluate)) {}

std::uint64_t EventHub::listen(const std::string& event) {
    // Ids start at 1 and are shared by all events, so no two listeners get the same one.
    auto id = m_next_id++;
    (void)m_listeners.with([&](auto& listeners) { listeners[event].insert(id); });
    return id;
}

void EventHub::unlisten(const std::string& event, std::uint64_t id) {
    (void)m_listeners.with([&](auto& listeners) {
        auto it = listeners.find(event);
        if (it == listeners.end()) return;
        it->second.erase(id);
        // An event without listeners must leave the table, because has_listeners looks only for
        // the key.
        if (it->second.empty()) listeners.erase(it);
    });
}

void EventHub::forget_listeners() {
    (void)m_listeners.with([](auto& listeners) { listeners.clear(); });
}

bool EventHub::has_listeners(std::string_view event) const {
    auto found = m_listeners.with([&](auto& listeners) { return listeners.find(event) != listeners.end(); });
    // If the table could not be read, the event counts as having no listeners.
    return found && *found;
}

void EventHub::broadcast(std::string_view event, const std::string& payload_json) const {
    // The script runs after the table is released, so the callback may use the hub again. A
    // listener may come or go in between.
    if (has_listeners(event)) m_evaluate(delivery_script(event, payload_json));
}

void register_event_builtins(BuiltinRegistry& registry, EventHub& hub, std::string window_label) {
    // The handlers hold the hub by reference, so it must outlive them. The app commands below
    // share its table with the event ones.
    registry.add("event|listen", answer([&hub](const CommandCall& call) { return listen(hub, call); }));
    registry.add("event|unlisten", answer([&hub](const CommandCall& call) { return unlisten(hub, call); }));
    registry.add("app|listen", answer([&hub](const CommandCall& call) { return listen(hub, call); }));
    registry.add("app|unlisten", answer([&hub](const CommandCall& call) { return unlisten(hub, call); }));
    registry.add("event|emit", answer([&hub](const CommandCall& call) -> Expected<Json> {
                     auto name = event_name(call);
                     if (!name) return name.failure();
                     hub.broadcast(*name, dump_payload(payload_of(call)));
                     return Json(nullptr);
                 }));
    // The name is checked even for another target, and that case is answered with null like a
    // delivery.
    registry.add("event|emit_to", answer([&hub, window_label](const CommandCall& call) -> Expected<Json> {
                     auto target = arg<std::string>(call, "target");
                     if (!target) return target.failure();
                     auto name = event_name(call);
                     if (!name) return name.failure();
                     // There is one window with the bridge; any other target has no listeners.
                     if (*target == window_label) hub.broadcast(*name, dump_payload(payload_of(call)));
                     return Json(nullptr);
                 }));
}

}  // namespace kelto_lib::shell
