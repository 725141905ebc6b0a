// A program command's round trip from the page, against its floor: a bare script message and
// reply in the same web view. Both run in one real window (under Xvfb for `make bench`): the
// page times a batch of calls and posts the elapsed time back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "lib/dispatch.hpp"
#include "platform/webview.hpp"
#include "shell/app.hpp"
#include "shell/builtins.hpp"
#include "shell/command_thread.hpp"
#include "shell/grant.hpp"
#include "shell/ipc.hpp"
#include "shell/ipc_bridge.hpp"
#include "shell/json.hpp"
#include "shell/navigation.hpp"
#include "shell/runtime.hpp"

namespace {

using kelto_lib::Json;
namespace shell = kelto_lib::shell;
namespace platform = kelto_lib::platform;

constexpr int calls_per_batch = 200;
constexpr const char* origin = "kelto://localhost";

/// The window and the kelto side of its messages, as the application assembles them.
struct Bench {
    shell::Runtime runtime{2, 1};
    std::shared_ptr<shell::AppCore> core = std::make_shared<shell::AppCore>();
    shell::Grant grant;
    shell::BuiltinRegistry builtins;
    shell::CommandThread command_thread;
    std::optional<shell::IpcRouter> router;
    std::unique_ptr<platform::Desktop> desktop;

    std::mutex mutex;
    std::promise<double> batch;  // milliseconds for one batch
    std::promise<void> ready;

    /// Runs one batch of `call` in the page and returns its milliseconds.
    double run_batch(const std::string& call) {
        auto result = [&] {
            std::lock_guard lock(mutex);
            batch = {};
            return batch.get_future();
        }();
        desktop->evaluate_in_main_window(
            "(async () => { const start = performance.now(); for (let i = 0; i < " +
            std::to_string(calls_per_batch) + "; i++) await " + call +
            "; window.webkit.messageHandlers.kelto.postMessage(JSON.stringify({batchMs: performance.now() - "
            "start}));"
            " })();");
        return result.get();
    }
};

Bench* bench = nullptr;

/// One iteration is one batch; items per second are calls per second.
void record(benchmark::State& state, const std::string& call) {
    for (auto _ : state) state.SetIterationTime(bench->run_batch(call) / 1000.0);
    state.SetItemsProcessed(state.iterations() * calls_per_batch);
}

void bare_message(benchmark::State& state) {
    record(state, "window.webkit.messageHandlers.kelto.postMessage('bare')");
}

void kelto_command(benchmark::State& state) {
    record(state, "window.__KELTO__.invoke('hardware_capabilities')");
}

BENCHMARK(bare_message)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(kelto_command)->UseManualTime()->Unit(benchmark::kMillisecond);

/// What the bench's page and the floor's replies need; everything else goes to the router.
void on_message(platform::ScriptMessage message, platform::ScriptReply reply) {
    if (message.body == "bare") return reply("{\"ok\":null}");
    auto parsed = Json::parse(message.body, nullptr, false);
    if (parsed.is_object() && parsed.contains("batchMs")) {
        std::lock_guard lock(bench->mutex);
        bench->batch.set_value(parsed["batchMs"].get<double>());
        return reply("{\"ok\":null}");
    }
    if (parsed.is_object() && parsed.contains("ready")) {
        bench->ready.set_value();
        return reply("{\"ok\":null}");
    }
    bench->router->route({std::move(message.page_uri), std::move(message.window_label)}, message.body,
                         shell::Reply([reply = std::move(reply)](kelto_lib::Expected<Json> result) {
                             reply(shell::encode_reply(result));
                         }));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Bench state;
    bench = &state;
    state.core->runtime = &state.runtime;
    shell::App app(state.core);
    auto secret = shell::make_ipc_secret();

    platform::DesktopSettings settings;
    settings.scheme = "kelto";
    settings.serve = [](const std::string&) {
        return platform::SchemeResponse{
            200,
            "text/html",
            {},
            "<!DOCTYPE html><title>bench</title><script>"
            "window.webkit.messageHandlers.kelto.postMessage(JSON.stringify({ready: true}));"
            "</script>"};
    };
    settings.message_handler = "kelto";
    settings.on_message = on_message;
    settings.bridge_script =
        shell::bridge_script(shell::embedded_bridge_parts(), {secret, "kelto", "main", origin});
    settings.bridge_origin_pattern = std::string(origin) + "/*";
    settings.decide_navigation = [](const platform::NavigationRequest& request) {
        return shell::decide_navigation({origin, {}}, request);
    };
    settings.open_in_browser = [](const std::string&) {};
    settings.application_name = "Kelto";
    auto home = std::filesystem::temp_directory_path() / ("kelto-bench-" + std::to_string(::getpid()));
    settings.website_data_dir = home / "data";
    settings.website_cache_dir = home / "cache";

    platform::WindowSettings window{"main", "Kelto", std::string(origin) + "/", 1440, 900, 1024, 700,
                                    true,   {}};
    auto desktop = platform::Desktop::create(std::move(settings), std::move(window));
    if (!desktop) {
        std::fprintf(stderr, "command_round_trip: %s\n", desktop.error().c_str());
        return 1;
    }
    state.desktop = std::move(*desktop);
    state.router.emplace(shell::IpcRouterSettings{secret, origin, "main"}, app, state.grant, state.builtins,
                         shell::ProgramCommands{kelto_lib::command_runs, kelto_lib::dispatch_command},
                         state.command_thread);

    std::thread runner;
    int code = state.desktop->run([&] {
        runner = std::thread([&] {
            state.ready.get_future().wait();
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            state.desktop->quit(0);
        });
    });
    runner.join();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return code;
}
