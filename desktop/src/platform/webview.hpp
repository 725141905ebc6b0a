#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/page_setup.hpp"
#include "platform/webview_types.hpp"
#include "shell/result.hpp"

namespace kelto_lib::platform {

/// Sends the answer text back to the script that posted a message. Callable once, from any thread;
/// the answer reaches the web view on the UI thread, at once when called there.
using ScriptReply = std::function<void(std::string text)>;

struct ScriptMessage {
    /// The message as text: a posted string as it is, anything else as JSON.
    std::string body;
    /// The top-frame URI of the web view that received it.
    std::string page_uri;
    std::string window_label;
};

struct WindowSettings {
    std::string label;
    std::string title;
    std::string start_url;
    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    bool center = true;
    std::span<const std::uint8_t> icon_png;
};

struct DesktopSettings {
    /// The private scheme ("kelto"), registered secure and CORS-enabled.
    std::string scheme;
    /// Answers one request of the private scheme. Runs on the UI thread.
    std::function<SchemeResponse(const std::string& uri)> serve;

    /// The name under which the page posts messages (window.webkit.messageHandlers.<name>).
    std::string message_handler;
    /// Runs on the UI thread for every message.
    std::function<void(ScriptMessage, ScriptReply)> on_message;

    /// Runs at document start in the top frame of pages matching `bridge_origin_pattern` only.
    std::string bridge_script;
    std::string bridge_origin_pattern;

    std::function<NavigationVerdict(const NavigationRequest&)> decide_navigation;
    /// Hands a link to the user's default browser. Runs on the UI thread and must not block.
    std::function<void(const std::string& url)> open_in_browser;
    /// The main window's page was replaced (load, reload, crash), with the listeners it had.
    std::function<void()> on_page_replaced;

    /// Certificates (PEM) that the web view accepts from `trusted_hosts` whoever issued them: the
    /// sandbox's own, since the web view trusts only the system's authorities. Empty for production.
    std::string trusted_certificates_pem;
    std::vector<std::string> trusted_hosts;

    /// Lets WebKitWebDriver drive the main window (test executable only).
    bool automation_allowed = false;
    /// Run at document start in every frame (test executable only).
    std::vector<std::string> observer_scripts;
    std::string application_name;
    /// The program's name for the desktop: its entry's name, so the window gets its icon.
    std::string program_name;
    /// Local storage of the web view, and its caches.
    std::filesystem::path website_data_dir;
    std::filesystem::path website_cache_dir;
};

/// Has the web processes paint pages on the processor and collect their whole heap each time,
/// unless the user's environment chooses otherwise. Call it before any thread starts: it sets the
/// environment they start with.
void tune_web_processes();

/// The GTK application: one event loop on the main thread, one web context, the main window and
/// the blank pop-ups it opens for printing.
class Desktop {
public:
    /// Starts GTK and creates the main window with its web view (shown when `run` starts).
    static Expected<std::unique_ptr<Desktop>> create(DesktopSettings settings, WindowSettings window);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    /// Shows the main window, loads the start page, calls `started` once the loop runs, and runs
    /// the loop until the main window closes or `quit` is called. Returns the exit code.
    int run(std::function<void()> started);

    // Callable from any thread.
    void quit(int code);
    /// The paper of the next print dialog, for every window.
    void set_paper(Paper paper);
    /// Runs a script in the main window's top frame; the outcome is not looked at.
    void evaluate_in_main_window(std::string script);

    // Queries of the main window: UI thread only.
    std::string title() const;
    bool prefers_dark_theme() const;
    PixelSize inner_size() const;
    PixelSize outer_size() const;
    PixelPosition inner_position() const;
    PixelPosition outer_position() const;
    double scale_factor() const;
    std::optional<MonitorInfo> current_monitor() const;
    std::optional<MonitorInfo> primary_monitor() const;
    std::vector<MonitorInfo> monitors() const;
    std::optional<MonitorInfo> monitor_at(PixelPosition point) const;
    PixelPosition cursor_position() const;
    WindowStates states() const;
    void toggle_maximize();
    /// Sets or clears the window's urgency hint; the window manager clears it on focus.
    void request_attention(bool wanted);

    struct State;

private:
    explicit Desktop(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

/// Posts `job` to the UI thread's loop; it runs on a later iteration, never inline.
void post_to_ui_thread(std::function<void()> job);

/// The web engine's version, "major.minor.micro".
std::string web_engine_version();

/// The user's data and cache folders ($XDG_DATA_HOME, $XDG_CACHE_HOME or their defaults).
std::filesystem::path user_data_folder();
std::filesystem::path user_cache_folder();

}  // namespace kelto_lib::platform
