// The floor of the window's start-up and memory: a web view window with the program's own web
// context settings (the same platform code and painting, web process sandbox on, the same
// window) that loads a one-line page from the private scheme. Its first script posts the time it
// ran, which is printed as "first-script <epoch ms>"; the window then stays open until the
// process is ended, so that its processes can be measured. e2e/window/start-to-dashboard.ts
// launches it.
#include <cstdio>
#include <string>

#include "platform/webview.hpp"
#include "shell/app_context.hpp"
#include "shell/assets.hpp"
#include "shell/deployment.hpp"

namespace platform = kelto_lib::platform;
namespace shell = kelto_lib::shell;

int main() {
    platform::tune_web_processes();
    const auto context = shell::build_app_context(shell::embedded_assets(), kelto_lib::compiled_deployment());
    const auto& origin = context.navigation.private_origin;

    platform::DesktopSettings settings;
    settings.scheme = "kelto";
    settings.serve = [](const std::string&) {
        return platform::SchemeResponse{200,
                                        "text/html",
                                        {},
                                        "<!DOCTYPE html><title>bare</title><script>"
                                        "window.webkit.messageHandlers.kelto.postMessage(String(Date.now()));"
                                        "</script>"};
    };
    settings.message_handler = "kelto";
    settings.on_message = [](platform::ScriptMessage message, platform::ScriptReply reply) {
        std::printf("first-script %s\n", message.body.c_str());
        std::fflush(stdout);
        reply("null");
    };
    settings.bridge_origin_pattern = origin + "/*";
    settings.decide_navigation = [](const platform::NavigationRequest&) {
        return platform::NavigationVerdict::allow;
    };
    settings.open_in_browser = [](const std::string&) {};
    settings.application_name = context.identity.product_name;
    settings.program_name = context.identity.identifier;
    // Where the program keeps its own: the caller points XDG_DATA_HOME and XDG_CACHE_HOME elsewhere.
    settings.website_data_dir = platform::user_data_folder() / context.identity.identifier;
    settings.website_cache_dir = platform::user_cache_folder() / context.identity.identifier;

    const auto& config = context.window;
    platform::WindowSettings window{config.label,      config.title,  origin + "/",
                                    config.width,      config.height, config.min_width,
                                    config.min_height, config.center, context.window_icon_png};
    auto desktop = platform::Desktop::create(std::move(settings), std::move(window));
    if (!desktop) {
        std::fprintf(stderr, "bare_window: %s\n", desktop.error().c_str());
        return 1;
    }
    return (*desktop)->run([] {});
}
