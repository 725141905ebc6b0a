#include "lib/run.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "hardware/camera/scanner.hpp"
#include "hardware/fingerprint/fingerprint_status.hpp"
#include "hardware/usb_scanner/usb_scanner.hpp"
#include "lib/dispatch.hpp"
#include "lib/setup.hpp"
#include "net/net_monitor.hpp"
#include "platform/stack_thread.hpp"
#include "shell/assets.hpp"
#include "shell/deployment.hpp"
#include "shell/fetch.hpp"

namespace kelto_lib {

namespace {

// Building the context takes a deep stack frame: give it a thread of its own with room to spare.
constexpr std::size_t context_stack_bytes = 8 * 1024 * 1024;

}  // namespace

int run(shell::RunSettings settings) {
    shell::AppBuilder builder;
    builder.plugin([](shell::BuiltinRegistry& registry, shell::App app, const shell::AppContext& context) {
        shell::register_fetch_plugin(registry, std::move(app),
                                     {context.grant.fetch_allow, context.grant.fetch_deny});
    });
    builder.manage<net::NetState>();
    builder.manage<hardware::camera::Scanner>();
    builder.manage<hardware::usb_scanner::UsbScanner>();
    builder.manage<hardware::fingerprint::Fingerprint>();
    builder.invoke_handler({command_runs, dispatch_command});
    builder.setup(setup_hook);

    const auto& deployment = compiled_deployment();
    std::optional<shell::AppContext> context;
    bool failed = false;
    auto started = platform::run_on_new_thread(context_stack_bytes, [&] {
        try {
            context = shell::build_app_context(shell::embedded_assets(), deployment);
        } catch (...) {
            failed = true;
        }
    });
    if (!started) {
        std::fputs("unable to create thread with 8MiB stack\n", stderr);
        std::exit(101);
    }
    if (failed) {
        std::fputs("the generated application context failed during creation\n", stderr);
        std::exit(101);
    }

    auto code = builder.run(std::move(*context), deployment, settings);
    if (!code) {
        std::fprintf(stderr, "error while running the application: %s\n", code.error().c_str());
        std::exit(101);
    }
    return *code;
}

}  // namespace kelto_lib
