/*
 * Assembles the application and runs it until its event loop ends. `AppBuilder` first collects
 * plugins, commands and a setup hook; `run` then creates the services, the window and the router,
 * in an order where each finds what it needs. Messages from the page go through the router, and
 * the answers return through the reply. Events go the other way, from the hub as scripts for the
 * main window. The window's callbacks share one `Running` object by reference, while `App` handles
 * share the `AppCore`.
 */
#include "shell/application.hpp"

#include <algorithm>
#include <asio/post.hpp>
#include <cstdio>
#include <optional>

#include "platform/http.hpp"
#include "platform/process.hpp"
#include "platform/webview.hpp"
#include "shell/assets.hpp"
#include "shell/command_thread.hpp"
#include "shell/content_policy.hpp"
#include "shell/events.hpp"
#include "shell/ipc_bridge.hpp"
#include "shell/navigation.hpp"
#include "shell/runtime.hpp"

namespace kelto_lib::shell {

namespace {

constexpr const char* private_scheme = "kelto";
// Goes both to the window, which registers the name, and to the bridge script, which is told where
// to post; the two must agree.
constexpr const char* message_handler = "kelto";

/// The web view's pattern for the pages of `origin`. Its patterns match hosts without ports, so
/// the port is left out; the bridge itself checks the whole origin.
std::string origin_pattern(const std::string& origin) {
    auto host = origin.find("://");
    auto port = host == std::string::npos ? std::string::npos : origin.find(':', host + 3);
    return (port == std::string::npos ? origin : origin.substr(0, port)) + "/*";
}

/// Everything that background tasks and threads can reach. It lives until the process ends:
/// like the tasks themselves, it is never stopped or joined.
struct Running {
    AppContext context;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<platform::HttpEngine> http;
    std::unique_ptr<CommandThread> command_thread;
    BuiltinRegistry builtins;
    // Optional because both are built in place during `run`, once the things they are constructed
    // from exist.
    std::optional<EventHub> events;
    std::optional<IpcRouter> router;
    std::unique_ptr<platform::Desktop> desktop;
};

std::filesystem::path prepare_folder(const std::filesystem::path& folder) {
    std::error_code ignored;
    // True only when the folder was newly created, so an existing one keeps the permissions it
    // has. Errors are dropped and the path is returned either way; a folder that could not be made
    // shows up at its first use.
    if (std::filesystem::create_directories(folder, ignored))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    return folder;
}

/// The hosts the web view reaches itself (pictures, files, the realtime socket), for the
/// deployment's own certificates; none when the deployment relies on the system's authorities.
std::vector<std::string> platform_hosts(const Deployment& deployment) {
    std::vector<std::string> hosts;
    if (deployment.trust_anchors_pem.empty()) return hosts;
    std::vector<std::string> urls{deployment.api_origin, deployment.storage_origin};
    urls.insert(urls.end(), deployment.probe_urls.begin(), deployment.probe_urls.end());
    for (const auto& url : urls)
        if (auto parsed = platform::parse_url(url)) hosts.push_back(parsed->host);
    // Already a bare host name, so it is not parsed as a URL; the URLs above that do not parse are
    // left out.
    if (!deployment.convex_domain.empty()) hosts.push_back(deployment.convex_domain);
    // `unique` drops only neighbours that are equal, hence the sort: an API and a storage origin
    // on one host give a single entry.
    std::sort(hosts.begin(), hosts.end());
    hosts.erase(std::unique(hosts.begin(), hosts.end()), hosts.end());
    return hosts;
}

platform::SchemeResponse to_scheme_response(AssetResponse answer) {
    return {answer.status, std::move(answer.content_type), std::move(answer.headers), std::move(answer.body)};
}

}  // namespace

// The core exists from the start but is empty; `run` fills in its pointers and hooks, which the
// `App` handles then see because they share it.
AppBuilder::AppBuilder() : m_core(std::make_shared<AppCore>()) {}

AppBuilder& AppBuilder::plugin(Plugin plugin) {
    m_plugins.push_back(std::move(plugin));
    return *this;
}

// A second call replaces the commands of the first, whereas plugins add up and run in the order
// they were added.
AppBuilder& AppBuilder::invoke_handler(ProgramCommands commands) {
    m_commands = std::move(commands);
    return *this;
}

AppBuilder& AppBuilder::setup(SetupHook hook) {
    m_setup = std::move(hook);
    return *this;
}

Expected<int> AppBuilder::run(AppContext context, const Deployment& deployment, RunSettings settings) {
    platform::tune_web_processes();
    // On the heap so that its address stays fixed for the lambdas that capture `running`. A start
    // that fails returns early and destroys it; after the loop has run, it is released instead.
    auto owned = std::make_unique<Running>();
    auto& running = *owned;
    running.context = std::move(context);
    // Must come before the origin is read below: the bridge script, its page pattern, the start
    // URL and the router all take it from here and have to agree.
    if (!settings.dev_server_origin.empty())
        running.context.navigation.private_origin = settings.dev_server_origin;
    const auto& config = running.context;
    const auto& label = config.window.label;

    auto data_dir = prepare_folder(platform::user_data_folder() / config.identity.identifier);
    running.runtime = std::make_unique<Runtime>();
    auto http = platform::HttpEngine::create({deployment.trust_anchors_pem, data_dir / ".cookies"});
    if (!http) return fail("the HTTP engine did not start: " + http.error());
    running.http = std::move(*http);
    // Plain pointers that own nothing. They are set before the plugins run because `App`
    // dereferences them unchecked in `executor`, `blocking_pool` and `http`.
    m_core->runtime = running.runtime.get();
    m_core->http = running.http.get();
    m_core->data_dir = data_dir;
    App app(m_core);

    running.command_thread = std::make_unique<CommandThread>();
    for (const auto& plugin : m_plugins) plugin(running.builtins, app, config);
    register_app_builtins(running.builtins, config.identity);
    running.events.emplace([&running](std::string script) {
        // The window is created further down; a script that arrives before then is dropped.
        if (running.desktop) running.desktop->evaluate_in_main_window(std::move(script));
    });
    register_event_builtins(running.builtins, *running.events, label);

    // One value for two ends: the bridge script in the page and the router that receives its
    // messages.
    auto secret = make_ipc_secret();
    platform::DesktopSettings desktop;
    desktop.scheme = private_scheme;
    desktop.serve = [&running, policy = content_policy(deployment)](const std::string& uri) {
        return to_scheme_response(serve_asset(*running.context.assets, policy, uri));
    };
    desktop.message_handler = message_handler;
    // The router does not exist yet at this point. It is emplaced before `Desktop::run` loads the
    // start page, and that order must stay, since the lambda uses it unchecked.
    desktop.on_message = [&running](platform::ScriptMessage message, platform::ScriptReply reply) {
        running.router->route(
            {std::move(message.page_uri), std::move(message.window_label)}, message.body,
            Reply([reply = std::move(reply)](Expected<Json> result) { reply(encode_reply(result)); }));
    };
    desktop.bridge_script = bridge_script(embedded_bridge_parts(),
                                          {secret, message_handler, label, config.navigation.private_origin});
    desktop.bridge_origin_pattern = origin_pattern(config.navigation.private_origin);
    desktop.decide_navigation = [&running](const NavigationRequest& request) {
        return decide_navigation(running.context.navigation, request);
    };
    desktop.open_in_browser = [&running](const std::string& url) {
        // `run_and_wait` blocks until the program ends, so it runs on the blocking pool and the UI
        // thread goes on at once. The URL is copied because the job can outlive the caller's
        // string.
        asio::post(running.runtime->blocking_pool(), [url] {
            auto opened = platform::run_and_wait("xdg-open", {url});
            if (!opened) std::fprintf(stderr, "could not open %s: %s\n", url.c_str(), opened.error().c_str());
        });
    };
    desktop.on_page_replaced = [&running] { running.events->forget_listeners(); };
    desktop.trusted_certificates_pem = deployment.trust_anchors_pem;
    desktop.trusted_hosts = platform_hosts(deployment);
    desktop.automation_allowed = settings.automation_allowed;
    desktop.observer_scripts = std::move(settings.observer_scripts);
    desktop.application_name = config.identity.product_name;
    desktop.program_name = config.identity.identifier;
    desktop.website_data_dir = data_dir;
    desktop.website_cache_dir = platform::user_cache_folder() / config.identity.identifier;

    platform::WindowSettings window;
    window.label = label;
    window.title = config.window.title;
    window.start_url = config.start_url();
    window.width = config.window.width;
    window.height = config.window.height;
    window.min_width = config.window.min_width;
    window.min_height = config.window.min_height;
    window.center = config.window.center;
    window.icon_png = config.window_icon_png;

    auto created = platform::Desktop::create(std::move(desktop), std::move(window));
    if (!created) return created.failure();
    running.desktop = std::move(*created);
    // These commands need the finished window, so they are registered last, but still ahead of the
    // router that is given the registry.
    register_window_builtins(running.builtins, *running.desktop, label);

    // Until these hooks are set, `App::emit` and `App::set_paper` do nothing and `App::exit` ends
    // the process directly. That is what a plugin gets while it is being registered above.
    m_core->hooks.broadcast = [&running](std::string_view event, const std::string& payload) {
        running.events->broadcast(event, payload);
    };
    m_core->hooks.exit = [&running](int code) { running.desktop->quit(code); };
    m_core->hooks.set_paper = [&running](platform::Paper paper) { running.desktop->set_paper(paper); };
    running.router.emplace(IpcRouterSettings{secret, config.navigation.private_origin, label}, app,
                           config.grant, running.builtins, m_commands, *running.command_thread);

    // The setup hook runs inside the loop, when window, hooks and router are all in place. If it
    // fails, the loop is asked to quit, and `run` returns 101 as an ordinary exit code, not as a
    // failure.
    int code = running.desktop->run([this, app, &running] {
        if (!m_setup) return;
        auto done = m_setup(app);
        if (!done) {
            std::fprintf(stderr, "the setup hook failed: %s\n", done.error().c_str());
            running.desktop->quit(101);
        }
    });
    // Follows the loop whatever the exit code, so a failed setup saves the cookies too; an early
    // return above does not get here.
    running.http->save_cookies();
    // Background tasks and threads end with the process; what they use stays until then.
    (void)owned.release();
    return code;
}

}  // namespace kelto_lib::shell
