/*
 * Hosts a web page in a GTK window and links it to the program through callbacks. Desktop::create
 * builds the web context, the script channel, the view and the window; run() then shows the
 * window, loads the start page and drives the main loop until end_loop() stops it. Signal handlers
 * share one State through a raw pointer, so Desktop has to keep it alive while the views exist.
 * GTK and WebKit calls belong on the UI thread, and post_to_ui_thread() is the way there from
 * other threads. Decisions on navigation, messages and page data are left to the functions in
 * DesktopSettings.
 */
#include "platform/webview.hpp"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>

#include "platform/webview_download.hpp"

namespace kelto_lib::platform {

namespace {

// Lets a unique_ptr own one reference to a GObject. Build such a pointer only from a call that
// hands its reference over; a borrowed object would lose a reference that belongs to someone else.
struct GObjectUnref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Strings that GLib or WebKit allocated go back through g_free, not delete.
struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GText = std::unique_ptr<char, GFree>;

// GLib and WebKit getters may return null for "no value", and a std::string must not be built from
// null.
std::string text_or_empty(const char* text) {
    return text ? std::string(text) : std::string();
}

// Runs the job once: G_SOURCE_REMOVE drops the source, after which GLib calls delete_posted_job to
// free the function.
gboolean run_posted_job(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void delete_posted_job(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

/// A script's message waiting for its answer. The answer, and the release of WebKit's reply
/// object, always happen on the UI thread.
class PendingReply {
public:
    // Takes a reference to both objects, because the signal's own ones may be gone by the time
    // another thread has produced the answer.
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
        : m_reply(webkit_script_message_reply_ref(reply)), m_context(JSC_CONTEXT(g_object_ref(context))) {}
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;

    ~PendingReply() {
        if (!m_reply) return;
        // Dropped without an answer: reject the script's promise rather than leave it hanging.
        auto* reply = m_reply;
        auto* context = m_context;
        // The job captures the two pointers by value and not `this`, since this object no longer
        // exists when the job runs. The references it held pass to the job, which releases them.
        post_to_ui_thread([reply, context] {
            webkit_script_message_reply_return_error_message(reply, "the command ended without a reply");
            webkit_script_message_reply_unref(reply);
            g_object_unref(context);
        });
    }

    /// UI thread only.
    void answer(const std::string& text) {
        // Only the first answer counts: it clears m_reply, so a second call returns here and the
        // destructor has nothing left to reject.
        if (!m_reply) return;
        GObjectPtr<JSCValue> value(jsc_value_new_string(m_context, text.c_str()));
        webkit_script_message_reply_return_value(m_reply, value.get());
        webkit_script_message_reply_unref(m_reply);
        g_object_unref(m_context);
        m_reply = nullptr;
        m_context = nullptr;
    }

private:
    WebKitScriptMessageReply* m_reply;
    JSCContext* m_context;
};

// GTK 3 measures in logical pixels and the callers of this code work in physical ones: 800 logical
// pixels at scale 2 are 1600 physical.
int physical(int logical, int scale) {
    return logical * scale;
}

/// The window with its frame, in physical pixels; nothing before the window is realised.
std::optional<GdkRectangle> physical_frame(GtkWidget* window) {
    auto* gdk_window = gtk_widget_get_window(window);
    // A GTK window has no GDK window until it is realised, so there is no frame to measure yet;
    // outer_size() and outer_position() then fall back to the inner values.
    if (!gdk_window) return std::nullopt;
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdk_window, &frame);
    int scale = gtk_widget_get_scale_factor(window);
    return GdkRectangle{physical(frame.x, scale), physical(frame.y, scale), physical(frame.width, scale),
                        physical(frame.height, scale)};
}

// Describes one monitor with that monitor's own scale, not the window's: a geometry of 1920 by
// 1080 at scale 2 is reported as 3840 by 2160.
MonitorInfo monitor_info(GdkMonitor* monitor) {
    MonitorInfo info;
    // The model may be null; the name then keeps its default.
    if (const char* model = gdk_monitor_get_model(monitor)) info.name = model;
    int scale = gdk_monitor_get_scale_factor(monitor);
    GdkRectangle geometry;
    gdk_monitor_get_geometry(monitor, &geometry);
    info.position = {physical(geometry.x, scale), physical(geometry.y, scale)};
    info.size = {physical(geometry.width, scale), physical(geometry.height, scale)};
    GdkRectangle work_area;
    // The work area is the part of the monitor left over by panels and docks, so it may start at
    // another point and be smaller than the geometry.
    gdk_monitor_get_workarea(monitor, &work_area);
    info.work_area_position = {physical(work_area.x, scale), physical(work_area.y, scale)};
    info.work_area_size = {physical(work_area.width, scale), physical(work_area.height, scale)};
    info.scale_factor = scale;
    return info;
}

}  // namespace

// Callable from any thread. The function is moved to the heap because it runs after this call has
// returned, and default priority puts it ahead of idle work such as on_loop_started. GLib frees it
// through delete_posted_job, also when the source is removed without having run.
void post_to_ui_thread(std::function<void()> job) {
    g_idle_add_full(G_PRIORITY_DEFAULT, run_posted_job, new std::function<void()>(std::move(job)),
                    delete_posted_job);
}

// Asks the loaded library rather than the header's constants, so the answer is the version in use
// at run time.
std::string web_engine_version() {
    return std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) +
           "." + std::to_string(webkit_get_micro_version());
}

std::filesystem::path user_data_folder() {
    return g_get_user_data_dir();
}

std::filesystem::path user_cache_folder() {
    return g_get_user_cache_dir();
}

// Everything the signal handlers and posted jobs need. Handlers hold its plain address and posted
// jobs a weak pointer, so it lives in a shared_ptr and never moves.
struct Desktop::State {
    DesktopSettings settings;
    WindowSettings window_settings;
    GObjectPtr<WebKitWebContext> context;
    GObjectPtr<WebKitUserContentManager> content;
    GObjectPtr<WebKitSettings> web_settings;
    GtkWidget* window = nullptr;  // owned by GTK once shown; destroyed in ~Desktop
    WebKitWebView* view = nullptr;
    // The top-level windows made by on_create, not their web views; ~Desktop destroys those still
    // listed.
    std::vector<GtkWidget*> pop_ups;
    GMainLoop* loop = nullptr;
    int exit_code = 0;
    // Set by the first end_loop() and never cleared, so one Desktop can end its loop only once.
    bool quitting = false;
    std::function<void()> started;
    // Read at each print, so a change applies from the next print on.
    Paper paper = Paper::a4_portrait;

    bool is_main(WebKitWebView* candidate) const { return candidate == view; }
    void attach(WebKitWebView* web_view);
    void end_loop(int code) {
        // The first caller decides the exit code: if closing the window ended the loop with 0, a
        // later quit(3) changes nothing.
        if (quitting) return;
        quitting = true;
        exit_code = code;
        // The loop is null until run() creates it; run() looks at `quitting` to catch an end asked
        // for before that.
        if (loop) g_main_loop_quit(loop);
    }
};

namespace {

using State = Desktop::State;

// Gathers what the settings need for a verdict. The last field is true when the request comes from
// a pop-up, that is, from a view other than the main one.
NavigationVerdict judge(State& state, WebKitWebView* view, const std::string& uri, FrameKind frame,
                        bool new_window) {
    return state.settings.decide_navigation({uri, frame, new_window, !state.is_main(view)});
}

// Answers the decision exactly once: `allow` uses it and returns, and the other two verdicts fall
// through to the ignore at the end, so a page handed to the browser is not loaded here as well.
void carry_out(State& state, WebKitPolicyDecision* decision, NavigationVerdict verdict,
               const std::string& uri) {
    switch (verdict) {
        case NavigationVerdict::allow:
            webkit_policy_decision_use(decision);
            return;
        case NavigationVerdict::open_in_browser:
            state.settings.open_in_browser(uri);
            break;
        case NavigationVerdict::refuse:
            break;
    }
    webkit_policy_decision_ignore(decision);
}

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
    auto& state = *static_cast<State*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        // Content the view cannot display becomes a download, which on_download_started then picks
        // up, instead of a failed page.
        if (!webkit_response_policy_decision_is_mime_type_supported(response_decision)) {
            webkit_policy_decision_download(decision);
            return TRUE;
        }
        if (webkit_response_policy_decision_is_main_frame_main_resource(response_decision)) {
            // The navigation policy could not tell this was the top frame; the response can.
            auto uri = text_or_empty(
                webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response_decision)));
            auto verdict = judge(state, view, uri, FrameKind::top, false);
            if (verdict != NavigationVerdict::allow) {
                carry_out(state, decision, verdict, uri);
                return TRUE;
            }
        }
        // Responses for subframes and for resources within a page pass without a further verdict.
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    auto* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    auto uri = text_or_empty(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    // The frame is not known at this stage, hence `either`. A top-frame page allowed here is
    // judged again as `top` when its response arrives.
    carry_out(state, decision, judge(state, view, uri, FrameKind::either, new_window), uri);
    return TRUE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto& state = *static_cast<State*>(data);
    // Commit is the moment the new document takes the old one's place, so the callback does not
    // fire for loads that fail earlier, nor for pop-ups.
    if (event == WEBKIT_LOAD_COMMITTED && state.is_main(view) && state.settings.on_page_replaced)
        state.settings.on_page_replaced();
}

gboolean on_load_failed(WebKitWebView* view, WebKitLoadEvent, gchar* failing_uri, GError* error,
                        gpointer data) {
    auto& state = *static_cast<State*>(data);
    auto uri = text_or_empty(failing_uri);
    auto verdict = judge(state, view, uri, FrameKind::top, false);
    // FALSE lets WebKit show its own error page, which is wanted only for pages that belong in
    // this window.
    if (verdict == NavigationVerdict::allow) return FALSE;
    // A top-frame page that could not be reached still goes to the browser, unless the response
    // check already sent it there (that stop is a policy error).
    bool stopped_here = error->domain == WEBKIT_POLICY_ERROR ||
                        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
    if (verdict == NavigationVerdict::open_in_browser && !stopped_here) state.settings.open_in_browser(uri);
    // The current page stays instead of an error page.
    return TRUE;
}

gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
    // Each request, such as for the camera, the location or notifications, is refused at once;
    // TRUE tells WebKit that it has been answered.
    webkit_permission_request_deny(request);
    return TRUE;
}

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
    // An end that the program itself asked for is no failure and must not bring the page back.
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    std::fprintf(stderr, "the web process %s; reloading the page\n",
                 reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory" : "crashed");
    // The view outlives its web process, and a reload starts a new one. The handler is attached to
    // pop-ups too, so the view that reloads is the one whose process ended.
    webkit_web_view_reload(view);
}

/// A GTK page set-up for the paper: its size, orientation and margins (0.4 inch; none on a till roll).
GObjectPtr<GtkPageSetup> page_setup_for(Paper paper) {
    GObjectPtr<GtkPageSetup> setup(gtk_page_setup_new());
    // 0.4 inch times 25.4 is 10.16 mm. An upright A4 sheet, 210 mm wide, thus keeps 210 - 20.32 =
    // 189.68 mm for the content.
    double margin_mm = 10.16;
    if (paper == Paper::till_80mm) {
        // A roll has no fixed length: a long sheet that the printer cuts after the last line.
        GtkPaperSize* size = gtk_paper_size_new_custom("kelto-till-80mm", "80 mm roll", 80, 297, GTK_UNIT_MM);
        gtk_page_setup_set_paper_size(setup.get(), size);
        gtk_paper_size_free(size);
        // The roll gets 2 mm on each side, which leaves 76 of its 80 mm to print on.
        margin_mm = 2;
    } else if (paper == Paper::a4_landscape) {
        // A landscape orientation makes the web view draw its pages off the sheet, so the output is
        // blank: a sheet as wide as A4 is long, upright, gives the same page with the content on it.
        GtkPaperSize* size =
            gtk_paper_size_new_custom("kelto-a4-wide", "A4 landscape", 297, 210, GTK_UNIT_MM);
        gtk_page_setup_set_paper_size(setup.get(), size);
        gtk_paper_size_free(size);
    } else {
        GtkPaperSize* size = gtk_paper_size_new(GTK_PAPER_NAME_A4);
        gtk_page_setup_set_paper_size(setup.get(), size);
        gtk_paper_size_free(size);
    }
    // Upright for each paper, the wide A4 sheet included: its width and height are already
    // exchanged, and turning it as well would bring back the blank output described above.
    gtk_page_setup_set_orientation(setup.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_top_margin(setup.get(), margin_mm, GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(setup.get(), margin_mm, GTK_UNIT_MM);
    gtk_page_setup_set_left_margin(setup.get(), margin_mm, GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(setup.get(), margin_mm, GTK_UNIT_MM);
    return setup;
}

// The page's print() (of its top frame or of a hidden frame) gets the paper the page named. The
// web view's own handler then opens the dialog for the frame that asked: opening it from here
// (webkit_print_operation_run_dialog) would print the top frame instead, whichever frame asked.
gboolean on_print(WebKitWebView*, WebKitPrintOperation* operation, gpointer data) {
    auto& state = *static_cast<State*>(data);
    auto setup = page_setup_for(state.paper);
    webkit_print_operation_set_page_setup(operation, setup.get());
    return FALSE;
}

void on_pop_up_ready(WebKitWebView* view, gpointer) {
    // A pop-up stays hidden from its creation until WebKit signals that it is ready, so the user
    // does not see an empty window first.
    gtk_widget_show_all(gtk_widget_get_toplevel(GTK_WIDGET(view)));
}

void on_pop_up_close(WebKitWebView* view, gpointer data) {
    auto& state = *static_cast<State*>(data);
    auto* window = gtk_widget_get_toplevel(GTK_WIDGET(view));
    // When a page closes its pop-up, the window leaves the list before it is destroyed, so that
    // ~Desktop does not destroy it a second time.
    std::erase(state.pop_ups, window);
    gtk_widget_destroy(window);
}

GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
    auto& state = *static_cast<State*>(data);
    auto uri = text_or_empty(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    auto verdict = judge(state, view, uri, FrameKind::top, true);
    if (verdict == NavigationVerdict::open_in_browser) state.settings.open_in_browser(uri);
    // Null tells WebKit that no window was made; the page's window.open() then gets nothing back.
    if (verdict != NavigationVerdict::allow) return nullptr;

    // WebKit requires the view returned from "create" to be related to the one that asked. A
    // related view shares that view's context, settings and user content, so none of these are set
    // again here.
    auto* pop_up = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(view));
    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(state.window));
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 900);
    gtk_window_set_title(GTK_WINDOW(window), state.window_settings.title.c_str());
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(pop_up));
    state.pop_ups.push_back(window);
    // Gives the pop-up the same navigation, permission and print handling as the main view;
    // without it, links in a pop-up would escape the settings' verdict.
    state.attach(pop_up);
    g_signal_connect(pop_up, "ready-to-show", G_CALLBACK(on_pop_up_ready), &state);
    g_signal_connect(pop_up, "close", G_CALLBACK(on_pop_up_close), &state);
    return GTK_WIDGET(pop_up);
}

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
    auto& state = *static_cast<State*>(data);
    ScriptMessage message;
    // A string is passed on as it stands, and any other value as JSON: the string "a" arrives as a
    // without quotes, the object {n: 1} as {"n":1}. A null result becomes an empty body.
    if (jsc_value_is_string(value)) {
        GText text(jsc_value_to_string(value));
        message.body = text_or_empty(text.get());
    } else {
        GText json(jsc_value_to_json(value, 0));
        message.body = text_or_empty(json.get());
    }
    message.page_uri = text_or_empty(webkit_web_view_get_uri(state.view));
    message.window_label = state.window_settings.label;
    // The answer is made in the message's own script context, as WebKit expects.
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
    // The reply is held in a shared_ptr because a std::function must be copyable and PendingReply
    // is not. When the last copy of the callback goes without having been called, the destructor
    // rejects the script's promise.
    state.settings.on_message(std::move(message), [pending](std::string text) {
        // Builtins answer at once on the UI thread; everything else hops back to it.
        if (g_main_context_is_owner(g_main_context_default()))
            pending->answer(text);
        else
            post_to_ui_thread([pending, text = std::move(text)] { pending->answer(text); });
    });
    return TRUE;
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto& state = *static_cast<State*>(data);
    auto answer = state.settings.serve(text_or_empty(webkit_uri_scheme_request_get_uri(request)));
    // The text is moved to the heap before its address is taken: a short string keeps its
    // characters inside the object, so a later move would leave the bytes pointing at the wrong
    // place. The bytes then use it without a copy and delete it with their last reference.
    auto* body = new std::string(std::move(answer.body));
    auto* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer text) { delete static_cast<std::string*>(text); }, body);
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(bytes))));
    // Gives up only this function's reference. The stream holds its own, which keeps the body
    // alive while WebKit reads it after this handler has returned.
    g_bytes_unref(bytes);
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status),
                                          soup_status_get_phrase(static_cast<guint>(answer.status)));
    webkit_uri_scheme_response_set_content_type(response.get(), answer.content_type.c_str());
    auto* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // Appending rather than replacing keeps headers that occur more than once.
    for (const auto& [name, value] : answer.headers)
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    // The headers given here are all a script's fetch sees: without this one the page's router
    // takes its own data files for something else and loads the whole page instead.
    if (soup_message_headers_get_one(headers, "Content-Type") == nullptr)
        soup_message_headers_replace(headers, "Content-Type", answer.content_type.c_str());
    // The response takes over the headers, so they are not released here.
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer) {
    const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    // The system may name no download folder; the home folder's "Downloads" then serves. It is
    // created if need be, and a failure to do so is ignored here.
    std::filesystem::path downloads = folder ? folder : std::filesystem::path(g_get_home_dir()) / "Downloads";
    std::error_code ignored;
    std::filesystem::create_directories(downloads, ignored);
    // The check treats a path that cannot be examined as taken, so that a file that may exist
    // there is not picked as free.
    auto path = free_path_in(downloads, plain_file_name(text_or_empty(suggested)), [](const auto& candidate) {
        std::error_code error;
        return std::filesystem::exists(candidate, error) || error;
    });
    // The destination is set as a file URI, in which a space, for example, is written as %20. A
    // path that cannot be converted, such as a relative one, gives null, and the download is
    // cancelled.
    GText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    if (!uri) {
        webkit_download_cancel(download);
        return TRUE;
    }
    webkit_download_set_destination(download, uri.get());
    return TRUE;
}

/// Tells the web view to accept each certificate of `pem` from each of `hosts`. It still refuses
/// every other certificate those hosts might present.
void allow_certificates(WebKitWebContext* context, const std::string& pem,
                        const std::vector<std::string>& hosts) {
    static constexpr std::string_view begin_marker = "-----BEGIN CERTIFICATE-----";
    static constexpr std::string_view end_marker = "-----END CERTIFICATE-----";
    for (auto begin = pem.find(begin_marker); begin != std::string::npos;
         begin = pem.find(begin_marker, begin)) {
        auto end = pem.find(end_marker, begin);
        // A block without its end marker ends the scan; the certificates read before it stay
        // allowed.
        if (end == std::string::npos) break;
        end += end_marker.size();
        auto block = pem.substr(begin, end - begin);
        // Moves past this block before anything can fail: the `continue` below goes straight to
        // the next search, which would otherwise find the same block for ever.
        begin = end;
        GError* error = nullptr;
        GObjectPtr<GTlsCertificate> certificate(g_tls_certificate_new_from_pem(block.c_str(), -1, &error));
        if (!certificate) {
            std::fprintf(stderr, "a trusted certificate cannot be read: %s\n", error->message);
            g_error_free(error);
            continue;
        }
        // Each certificate is paired with each host, so two certificates and three hosts make six
        // entries.
        for (const auto& host : hosts)
            webkit_web_context_allow_tls_certificate_for_host(context, certificate.get(), host.c_str());
    }
}

// A context announces each of its downloads here, from pop-ups as well; the destination is asked
// for later, on the download itself.
void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
}

GtkWidget* on_automation_create_web_view(WebKitAutomationSession*, gpointer data) {
    // The driver gets the existing main view instead of a new one, so it controls the same window
    // a user would see. WebKit accepts this only for a view created as controlled by automation,
    // which Desktop::create takes care of.
    return GTK_WIDGET(static_cast<State*>(data)->view);
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto& state = *static_cast<State*>(data);
    auto* info = webkit_application_info_new();
    webkit_application_info_set_name(info, state.settings.application_name.c_str());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), &state);
}

gboolean on_main_window_delete(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<State*>(data)->end_loop(0);
    // TRUE keeps GTK from destroying the window. It stays valid while the loop winds down, and
    // ~Desktop destroys it.
    return TRUE;
}

void on_main_view_close(WebKitWebView*, gpointer data) {
    static_cast<State*>(data)->end_loop(0);
}

// Runs once from inside the main loop, so `started` can rely on the loop being active, for
// instance when it calls quit().
gboolean on_loop_started(gpointer data) {
    auto& state = *static_cast<State*>(data);
    if (state.started) state.started();
    return G_SOURCE_REMOVE;
}

void set_icon(GtkWindow* window, std::span<const std::uint8_t> png) {
    // Without an image the window keeps the default icon. Data that cannot be decoded has the same
    // result, with no error reported.
    if (png.empty()) return;
    GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
    // The loader must be closed before the picture is taken, because closing is what completes the
    // decoding.
    bool loaded = gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), nullptr) &&
                  gdk_pixbuf_loader_close(loader.get(), nullptr);
    // The picture belongs to the loader; the window takes its own reference, so the loader may go
    // at the end of this function.
    if (auto* pixbuf = loaded ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr)
        gtk_window_set_icon(window, pixbuf);
}

}  // namespace

// The handlers common to the main view and to pop-ups. The "close" signal is left out, because it
// ends the program for the main view but only removes the window of a pop-up.
void Desktop::State::attach(WebKitWebView* web_view) {
    g_signal_connect(web_view, "decide-policy", G_CALLBACK(on_decide_policy), this);
    g_signal_connect(web_view, "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(web_view, "load-failed", G_CALLBACK(on_load_failed), this);
    g_signal_connect(web_view, "permission-request", G_CALLBACK(on_permission_request), this);
    g_signal_connect(web_view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
    g_signal_connect(web_view, "create", G_CALLBACK(on_create), this);
    g_signal_connect(web_view, "print", G_CALLBACK(on_print), this);
}

// Web processes inherit their environment when they start, so this has to run before the first one
// does. FALSE as the last argument keeps a value already set outside the program.
void tune_web_processes() {
    // Forms and lists need no more. Painting them on the graphics card costs each web process
    // buffers of its own (about 100 MB) and the time to set them up at every start.
    g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
    // A page left keeps its elements alive from the collector's old generation, which a day of
    // scans and page changes fills faster than the collector empties it: the page's process grew
    // by about 100 MB a round of 200 scans. Every collection looks at the whole heap instead; the
    // heap of these pages is a few tens of megabytes, so each still takes a few milliseconds.
    g_setenv("JSC_useGenerationalGC", "0", FALSE);
}

Expected<std::unique_ptr<Desktop>> Desktop::create(DesktopSettings settings, WindowSettings window) {
    // Both names are set before GTK starts, because GDK derives the window's class from the
    // program name, and desktops use that to match a window to its launcher.
    if (!settings.program_name.empty()) g_set_prgname(settings.program_name.c_str());
    g_set_application_name(settings.application_name.c_str());
    // The checking form returns false without a display, where gtk_init() would end the process.
    if (!gtk_init_check(nullptr, nullptr)) return fail("cannot open the display");
    auto state = std::make_shared<State>();
    // From here on the settings are read through `s`: the parameters have been moved from, and the
    // handlers need strings that outlive this call.
    state->settings = std::move(settings);
    state->window_settings = std::move(window);
    auto& s = *state;

    auto data_dir = s.settings.website_data_dir.string();
    auto cache_dir = s.settings.website_cache_dir.string();
    GObjectPtr<WebKitWebsiteDataManager> data_manager(webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
    s.context.reset(webkit_web_context_new_with_website_data_manager(data_manager.get()));
    // Has to come before the context starts its first web process, since the choice cannot be
    // changed for a running one.
    webkit_web_context_set_sandbox_enabled(s.context.get(), TRUE);
    webkit_web_context_set_cache_model(s.context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_register_uri_scheme(s.context.get(), s.settings.scheme.c_str(), on_scheme_request, &s,
                                           nullptr);
    // WebKit knows nothing about a custom scheme. Registered as secure, its pages may use features
    // kept for secure origins; registered for CORS, it can be the target of cross-origin requests.
    auto* security = webkit_web_context_get_security_manager(s.context.get());
    webkit_security_manager_register_uri_scheme_as_secure(security, s.settings.scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, s.settings.scheme.c_str());
    g_signal_connect(s.context.get(), "download-started", G_CALLBACK(on_download_started), &s);
    // The exceptions belong to the context, so they hold for pop-ups too, and they are in place
    // before the first page loads.
    allow_certificates(s.context.get(), s.settings.trusted_certificates_pem, s.settings.trusted_hosts);
    if (s.settings.automation_allowed) {
        webkit_web_context_set_automation_allowed(s.context.get(), TRUE);
        g_signal_connect(s.context.get(), "automation-started", G_CALLBACK(on_automation_started), &s);
    }

    s.content.reset(webkit_user_content_manager_new());
    webkit_user_content_manager_register_script_message_handler_with_reply(
        s.content.get(), s.settings.message_handler.c_str(), nullptr);
    // The part after "::" is the signal's detail: the handler is called only for messages sent to
    // this name.
    auto signal = "script-message-with-reply-received::" + s.settings.message_handler;
    g_signal_connect(s.content.get(), signal.c_str(), G_CALLBACK(on_script_message), &s);
    // Observers go into each frame of each page, before the page's own scripts. The bridge script
    // below is narrower: top frame only, and only on addresses that match the pattern.
    for (const auto& source : s.settings.observer_scripts) {
        auto* observer =
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(s.content.get(), observer);
        // The content manager keeps its own reference to the script.
        webkit_user_script_unref(observer);
    }
    // WebKit reads this list up to the null entry.
    const char* allow[] = {s.settings.bridge_origin_pattern.c_str(), nullptr};
    auto* script =
        webkit_user_script_new(s.settings.bridge_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(s.content.get(), script);
    webkit_user_script_unref(script);

    s.web_settings.reset(webkit_settings_new());
    webkit_settings_set_enable_developer_extras(s.web_settings.get(), FALSE);
    webkit_settings_set_javascript_can_access_clipboard(s.web_settings.get(), FALSE);

    // The context, the content manager and the automation flag can be given only at construction,
    // so the view is made with g_object_new rather than with setters afterwards.
    s.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", s.context.get(),
                                          "user-content-manager", s.content.get(), "settings",
                                          s.web_settings.get(), "is-controlled-by-automation",
                                          s.settings.automation_allowed ? TRUE : FALSE, nullptr));
    s.attach(s.view);

    const auto& config = s.window_settings;
    s.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(s.window), config.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(s.window), config.width, config.height);
    GdkGeometry limits{};
    limits.min_width = config.min_width;
    limits.min_height = config.min_height;
    // The flag names the one limit that is filled in; the other fields of `limits` are zero and
    // are ignored.
    gtk_window_set_geometry_hints(GTK_WINDOW(s.window), nullptr, &limits, GDK_HINT_MIN_SIZE);
    if (config.center) gtk_window_set_position(GTK_WINDOW(s.window), GTK_WIN_POS_CENTER);
    set_icon(GTK_WINDOW(s.window), config.icon_png);
    // A new widget has only a floating reference. The window takes it over here, so destroying the
    // window later also lets go of the view.
    gtk_container_add(GTK_CONTAINER(s.window), GTK_WIDGET(s.view));
    g_signal_connect(s.window, "delete-event", G_CALLBACK(on_main_window_delete), &s);
    // The driver's close-window command reaches the view as "close": it ends the program just as
    // the window manager's close does.
    if (s.settings.automation_allowed) g_signal_connect(s.view, "close", G_CALLBACK(on_main_view_close), &s);
    return std::unique_ptr<Desktop>(new Desktop(std::move(state)));
}

Desktop::Desktop(std::shared_ptr<State> state) : m_state(std::move(state)) {}

Desktop::~Desktop() {
    // Pop-ups go first, as they are transient for the main window, and while the State their
    // handlers point to still exists.
    for (auto* pop_up : m_state->pop_ups) gtk_widget_destroy(pop_up);
    m_state->pop_ups.clear();
    if (m_state->window) gtk_widget_destroy(m_state->window);
    m_state->window = nullptr;
    // The view went with its window, so its pointer is cleared as well.
    m_state->view = nullptr;
    if (m_state->loop) g_main_loop_unref(m_state->loop);
}

// Blocks until the loop ends and returns the exit code that end_loop() recorded. It belongs on the
// UI thread.
int Desktop::run(std::function<void()> started) {
    auto& s = *m_state;
    // Kept in the State because on_loop_started, which calls it, receives nothing but the State's
    // address.
    s.started = std::move(started);
    s.loop = g_main_loop_new(nullptr, FALSE);
    gtk_widget_show_all(s.window);
    gtk_widget_grab_focus(GTK_WIDGET(s.view));
    webkit_web_view_load_uri(s.view, s.window_settings.start_url.c_str());
    // Queued now and carried out once the loop turns; if the loop is skipped below, `started` is
    // not called from this function.
    g_idle_add(on_loop_started, &s);
    // Starting a GLib loop discards a quit made before it, so an end already asked for has to be
    // noticed here or the loop would run on.
    if (!s.quitting) g_main_loop_run(s.loop);
    return s.exit_code;
}

// The job is queued even when the caller is on the UI thread, so the code after quit() still runs
// before the loop stops. The weak pointer makes a job that outlives the Desktop do nothing.
void Desktop::quit(int code) {
    std::weak_ptr<State> weak = m_state;
    post_to_ui_thread([weak, code] {
        if (auto state = weak.lock()) state->end_loop(code);
    });
}

void Desktop::set_paper(Paper paper) {
    std::weak_ptr<State> weak = m_state;
    // The change is made on the UI thread, where on_print reads the value, so the field needs no
    // lock.
    post_to_ui_thread([weak, paper] {
        if (auto state = weak.lock()) state->paper = paper;
    });
}

void Desktop::evaluate_in_main_window(std::string script) {
    std::weak_ptr<State> weak = m_state;
    post_to_ui_thread([weak, script = std::move(script)] {
        auto state = weak.lock();
        if (!state || !state->view) return;
        // The length is passed, so the script need not be found by its terminator. No callback is
        // given: the script's result, and an error it throws, are not reported back.
        webkit_web_view_evaluate_javascript(state->view, script.c_str(), static_cast<gssize>(script.size()),
                                            nullptr, nullptr, nullptr, nullptr, nullptr);
    });
}

std::string Desktop::title() const {
    return text_or_empty(gtk_window_get_title(GTK_WINDOW(m_state->window)));
}

// True if the desktop asks for dark applications or if the theme's name marks a dark variant:
// "Adwaita-dark" and "Adwaita:dark" count, plain "Adwaita" does not.
bool Desktop::prefers_dark_theme() const {
    gboolean prefer_dark = FALSE;
    GText theme_name;
    char* name = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &prefer_dark,
                 "gtk-theme-name", &name, nullptr);
    // g_object_get hands over a copy of the string, which theme_name now frees.
    theme_name.reset(name);
    std::string theme = text_or_empty(theme_name.get());
    return prefer_dark || theme.ends_with("-dark") || theme.ends_with(":dark");
}

// The size without the frame that the window manager draws: 800 by 600 at scale 2 gives 1600 by
// 1200.
PixelSize Desktop::inner_size() const {
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(m_state->window), &width, &height);
    int scale = gtk_widget_get_scale_factor(m_state->window);
    return {physical(width, scale), physical(height, scale)};
}

PixelSize Desktop::outer_size() const {
    auto frame = physical_frame(m_state->window);
    return frame ? PixelSize{frame->width, frame->height} : inner_size();
}

PixelPosition Desktop::inner_position() const {
    auto* gdk_window = gtk_widget_get_window(m_state->window);
    int x = 0, y = 0;
    // Before the window is realised there is no origin to ask for, and the position stays 0, 0.
    if (gdk_window) gdk_window_get_origin(gdk_window, &x, &y);
    int scale = gtk_widget_get_scale_factor(m_state->window);
    return {physical(x, scale), physical(y, scale)};
}

PixelPosition Desktop::outer_position() const {
    auto frame = physical_frame(m_state->window);
    return frame ? PixelPosition{frame->x, frame->y} : inner_position();
}

double Desktop::scale_factor() const {
    return gtk_widget_get_scale_factor(m_state->window);
}

// Gives nothing before the window is realised, because only a GDK window can be located on a
// monitor.
std::optional<MonitorInfo> Desktop::current_monitor() const {
    auto* gdk_window = gtk_widget_get_window(m_state->window);
    if (!gdk_window) return std::nullopt;
    auto* monitor = gdk_display_get_monitor_at_window(gtk_widget_get_display(m_state->window), gdk_window);
    if (!monitor) return std::nullopt;
    return monitor_info(monitor);
}

std::optional<MonitorInfo> Desktop::primary_monitor() const {
    auto* display = gtk_widget_get_display(m_state->window);
    auto* monitor = gdk_display_get_primary_monitor(display);
    // X servers without RandR name no primary monitor; the first one then serves.
    if (!monitor && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return std::nullopt;
    return monitor_info(monitor);
}

std::vector<MonitorInfo> Desktop::monitors() const {
    auto* display = gtk_widget_get_display(m_state->window);
    std::vector<MonitorInfo> all;
    for (int index = 0; index < gdk_display_get_n_monitors(display); ++index)
        all.push_back(monitor_info(gdk_display_get_monitor(display, index)));
    return all;
}

std::optional<MonitorInfo> Desktop::monitor_at(PixelPosition point) const {
    for (auto& info : monitors()) {
        // The left and top edges belong to a monitor, the right and bottom ones do not. With two
        // monitors 1920 wide side by side, x = 1919 is on the first and x = 1920 on the second.
        // Where monitors overlap, as when mirrored, the first in the list is returned.
        if (point.x >= info.position.x && point.x < info.position.x + info.size.width &&
            point.y >= info.position.y && point.y < info.position.y + info.size.height)
            return info;
    }
    return std::nullopt;
}

// Scaled by the main window's factor, not by that of the monitor under the pointer. Without a
// pointing device the result is 0, 0.
PixelPosition Desktop::cursor_position() const {
    auto* display = gtk_widget_get_display(m_state->window);
    auto* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    int x = 0, y = 0;
    if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
    int scale = gtk_widget_get_scale_factor(m_state->window);
    return {physical(x, scale), physical(y, scale)};
}

WindowStates Desktop::states() const {
    auto* window = GTK_WINDOW(m_state->window);
    auto* gdk_window = gtk_widget_get_window(m_state->window);
    // With no GDK window the flags are empty, so an unrealised window counts as neither on top,
    // full-screen nor minimised; the other answers come from GTK and do not depend on this.
    auto flags = gdk_window ? gdk_window_get_state(gdk_window) : GdkWindowState{};
    WindowStates states;
    states.always_on_top = flags & GDK_WINDOW_STATE_ABOVE;
    states.closable = gtk_window_get_deletable(window);
    states.decorated = gtk_window_get_decorated(window);
    states.enabled = gtk_widget_is_sensitive(m_state->window);
    states.focused = gtk_window_is_active(window);
    states.fullscreen = flags & GDK_WINDOW_STATE_FULLSCREEN;
    states.resizable = gtk_window_get_resizable(window);
    // GTK has no separate switch: a resizable normal window can be maximised and minimised.
    states.maximizable = states.resizable;
    states.maximized = gtk_window_is_maximized(window);
    states.minimizable = gtk_window_get_type_hint(window) == GDK_WINDOW_TYPE_HINT_NORMAL;
    states.minimized = flags & GDK_WINDOW_STATE_ICONIFIED;
    states.visible = gtk_widget_is_visible(m_state->window);
    return states;
}

void Desktop::toggle_maximize() {
    auto* window = GTK_WINDOW(m_state->window);
    // The same condition as `maximizable` in states(): a window of fixed size is left as it is.
    if (!gtk_window_get_resizable(window)) return;
    if (gtk_window_is_maximized(window))
        gtk_window_unmaximize(window);
    else
        gtk_window_maximize(window);
}

// Sets or clears the urgency hint; how it is shown, if at all, is up to the window manager.
void Desktop::request_attention(bool wanted) {
    gtk_window_set_urgency_hint(GTK_WINDOW(m_state->window), wanted ? TRUE : FALSE);
}

}  // namespace kelto_lib::platform
