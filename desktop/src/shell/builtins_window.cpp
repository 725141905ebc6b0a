/*
 * Registers the window commands: most read the desktop window's state as JSON, two act on it.
 * Bodies are wrapped in layers, `state` turning a flag into a `query`, `query` turning a reader
 * without arguments into an `add`, and `add` checking the window label before the body runs. The
 * stored handlers refer to the desktop without owning it, so it must outlive every call made
 * through the registry.
 */
#include <optional>

#include "platform/webview.hpp"
#include "shell/builtins.hpp"

namespace kelto_lib::shell {

namespace {

Json to_json(platform::PixelSize size) {
    return {{"width", size.width}, {"height", size.height}};
}

Json to_json(platform::PixelPosition position) {
    return {{"x", position.x}, {"y", position.y}};
}

Json to_json(const platform::MonitorInfo& monitor) {
    // A monitor without a name keeps the key with the value null. Both arms are spelled as Json to
    // give the conditional one type.
    return {{"name", monitor.name ? Json(*monitor.name) : Json(nullptr)},
            {"position", to_json(monitor.position)},
            {"size", to_json(monitor.size)},
            {"workArea",
             {{"position", to_json(monitor.work_area_position)}, {"size", to_json(monitor.work_area_size)}}},
            {"scaleFactor", monitor.scale_factor}};
}

// No monitor is an answer, null, and not a failure.
Json to_json(const std::optional<platform::MonitorInfo>& monitor) {
    return monitor ? to_json(*monitor) : Json(nullptr);
}

/// Window commands name their window; there is one.
Expected<Done> check_label(const CommandCall& call, const std::string& label) {
    // A call without a label fails here, before any comparison.
    auto given = arg<std::string>(call, "label");
    if (!given) return given.failure();
    if (*given != label) return fail("window not found: " + *given);
    return Done{};
}

}  // namespace

void register_window_builtins(BuiltinRegistry& registry, platform::Desktop& desktop, std::string label) {
    using Query = std::function<Expected<Json>(const CommandCall&)>;
    // The helpers below capture by reference because they are used only during this registration.
    // What they store lives longer, so each handler takes its own copy of the label.
    auto add = [&](const std::string& command, Query query) {
        registry.add("window|" + command, answer([label, query = std::move(query)](const CommandCall& call) {
                         auto checked = check_label(call, label);
                         // The body is skipped when the label is wrong, and the caller gets the
                         // label's failure.
                         return checked ? query(call) : Expected<Json>(checked.failure());
                     }));
    };
    // For bodies that need no further arguments and cannot fail; the label is still required.
    auto query = [&](const std::string& command, std::function<Json()> read) {
        add(command, [read = std::move(read)](const CommandCall&) -> Expected<Json> { return read(); });
    };
    // Capturing `d` by reference binds to the desktop itself, so the handlers remain valid after
    // this local name is gone.
    auto& d = desktop;

    // Goes through the label check like the rest, and answers with a list of that one label.
    query("get_all_windows", [label] { return Json::array({label}); });
    query("title", [&d] { return Json(d.title()); });
    query("theme", [&d] { return Json(d.prefers_dark_theme() ? "dark" : "light"); });
    query("inner_size", [&d] { return to_json(d.inner_size()); });
    query("outer_size", [&d] { return to_json(d.outer_size()); });
    query("inner_position", [&d] { return to_json(d.inner_position()); });
    query("outer_position", [&d] { return to_json(d.outer_position()); });
    query("scale_factor", [&d] { return Json(d.scale_factor()); });
    query("current_monitor", [&d] { return to_json(d.current_monitor()); });
    query("primary_monitor", [&d] { return to_json(d.primary_monitor()); });
    query("available_monitors", [&d] {
        auto all = Json::array();
        for (const auto& monitor : d.monitors()) all.push_back(to_json(monitor));
        return all;
    });
    add("monitor_from_point", [&d](const CommandCall& call) -> Expected<Json> {
        // The coordinates are read in turn, so a call lacking both reports `x`. Null counts as a
        // wrong type here, not as absent.
        auto x = arg<double>(call, "x");
        if (!x) return x.failure();
        auto y = arg<double>(call, "y");
        if (!y) return y.failure();
        return to_json(d.monitor_at({static_cast<int>(*x), static_cast<int>(*y)}));
    });
    query("cursor_position", [&d] { return to_json(d.cursor_position()); });
    // Activities and scenes belong to mobile systems; a Linux window has neither.
    query("activity_name", [] { return Json(nullptr); });
    query("scene_identifier", [] { return Json(nullptr); });

    // `flag` selects the member to read, and the states are fetched anew on each call:
    // "is_maximized" answers with the `maximized` value of that moment.
    auto state = [&](const std::string& command, bool platform::WindowStates::*flag) {
        query(command, [&d, flag] { return Json(d.states().*flag); });
    };
    state("is_always_on_top", &platform::WindowStates::always_on_top);
    state("is_closable", &platform::WindowStates::closable);
    state("is_decorated", &platform::WindowStates::decorated);
    state("is_enabled", &platform::WindowStates::enabled);
    state("is_focused", &platform::WindowStates::focused);
    state("is_fullscreen", &platform::WindowStates::fullscreen);
    state("is_maximizable", &platform::WindowStates::maximizable);
    state("is_maximized", &platform::WindowStates::maximized);
    state("is_minimizable", &platform::WindowStates::minimizable);
    state("is_minimized", &platform::WindowStates::minimized);
    state("is_resizable", &platform::WindowStates::resizable);
    state("is_visible", &platform::WindowStates::visible);

    // Acts on the window although it is registered as a query; null tells the page it was done.
    query("internal_toggle_maximize", [&d] {
        d.toggle_maximize();
        return Json(nullptr);
    });
    add("request_user_attention", [&d](const CommandCall& call) -> Expected<Json> {
        // Two levels: the outer value fails for a kind that is no string, the inner one is empty
        // when the key is absent or null. Thus "critical" requests attention, null withdraws it,
        // and "urgent" is refused before the desktop is touched.
        auto kind = arg<std::optional<std::string>>(call, "kind");
        if (!kind) return kind.failure();
        if (*kind && **kind != "informational" && **kind != "critical")
            return fail("invalid args `kind` for command `" + call.name +
                        "`: expected \"informational\", \"critical\" or null");
        // X11 has one way to ask: the urgency hint, for either kind; null withdraws the request.
        d.request_attention(kind->has_value());
        return Json(nullptr);
    });
}

}  // namespace kelto_lib::shell
