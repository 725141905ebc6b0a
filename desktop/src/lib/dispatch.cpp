#include "lib/dispatch.hpp"

#include <algorithm>
#include <array>
#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <exception>

#include "hardware/camera/scanner_commands.hpp"
#include "hardware/fingerprint/fingerprint_commands.hpp"
#include "lib/external_link.hpp"
#include "lib/usb_scanner_commands.hpp"
#include "net/probe.hpp"
#include "platform/page_setup.hpp"
#include "shell/deployment.hpp"
#include "updater/update_download.hpp"
#include "updater/update_install.hpp"
#include "updater/update_url.hpp"

namespace kelto_lib {

namespace {

using shell::CommandCall;
using shell::CommandRuns;

/// What every scanner-capable page asks first: what this build of the program can drive.
Expected<Json> hardware_capabilities(const CommandCall&) {
    return Json{{"qrScanner", true}, {"fingerprint", true}, {"cardReader", false}, {"labelPrinter", false}};
}

/// Serial and HID scanners need no grant from the system on Linux: both access commands say so.
Expected<Json> usb_scanner_request_access(const CommandCall&) {
    return Json("granted");
}

asio::awaitable<Expected<Json>> net_probe(const CommandCall& call) {
    static const auto settings = net::probe_settings(compiled_deployment());
    co_return net::to_json(co_await net::probe_connectivity(settings, call.app.http()));
}

Expected<Json> open_external(const CommandCall& call) {
    auto url = shell::arg<std::string>(call, "url");
    if (!url) return url.failure();
    auto opened = kelto_lib::open_external(*url);
    if (!opened) return opened.failure();
    return Json(nullptr);
}

/// The paper of the next print dialog: the web view ignores the printout's `@page` rule.
Expected<Json> print_page_setup(const CommandCall& call) {
    auto paper = shell::arg<std::string>(call, "paper");
    if (!paper) return paper.failure();
    auto named = platform::paper_named(*paper);
    if (!named)
        return fail("unknown paper `" + *paper + "`: expected a4-portrait, a4-landscape or till-80mm");
    call.app.set_paper(*named);
    return Json(nullptr);
}

asio::awaitable<Expected<Json>> update_download(const CommandCall& call) {
    static const auto settings = updater::update_settings(compiled_deployment());
    auto url = shell::arg<std::string>(call, "url");
    if (!url) co_return url.failure();
    auto path = co_await updater::update_download(call.app, std::move(*url), settings);
    if (!path) co_return path.failure();
    co_return Json(std::move(*path));
}

asio::awaitable<Expected<Json>> update_install(const CommandCall& call) {
    auto path = shell::arg<std::string>(call, "path");
    if (!path) co_return path.failure();
    co_return co_await updater::update_install(call.app, std::move(*path));
}

using SyncBody = Expected<Json> (*)(const CommandCall&);
using TaskBody = asio::awaitable<Expected<Json>> (*)(const CommandCall&);

template <SyncBody body>
void run_sync(CommandCall&& call) {
    call.reply.send(body(call));
}

template <TaskBody body>
asio::awaitable<void> task(CommandCall call) {
    Expected<Json> result = fail("internal error");
    try {
        result = co_await body(call);
    } catch (const std::exception& error) {
        result = fail(std::string("internal error: ") + error.what());
    }
    call.reply.send(std::move(result));
}

template <TaskBody body>
void run_task(CommandCall&& call) {
    auto executor = call.app.executor();
    asio::co_spawn(executor, task<body>(std::move(call)), asio::detached);
}

struct CommandRow {
    std::string_view name;
    CommandRuns runs;
    void (*run)(CommandCall&&);
};

/// The command table, ordered by name length: a lookup selects the names of the caller's length,
/// then compares those few exactly.
constexpr auto command_table = std::to_array<CommandRow>({
    {"net_probe", CommandRuns::task, run_task<net_probe>},
    {"open_external", CommandRuns::sync, run_sync<open_external>},
    {"update_install", CommandRuns::task, run_task<update_install>},
    {"update_download", CommandRuns::task, run_task<update_download>},
    {"qr_scanner_stop", CommandRuns::sync, run_sync<hardware::camera::commands::qr_scanner_stop>},
    {"usb_scanner_stop", CommandRuns::sync, run_sync<usb_scanner_stop_command>},
    {"fingerprint_open", CommandRuns::sync, run_sync<hardware::fingerprint::fingerprint_open>},
    {"print_page_setup", CommandRuns::sync, run_sync<print_page_setup>},
    {"qr_scanner_start", CommandRuns::sync, run_sync<hardware::camera::commands::qr_scanner_start>},
    {"usb_scanner_start", CommandRuns::sync, run_sync<usb_scanner_start_command>},
    {"fingerprint_close", CommandRuns::sync, run_sync<hardware::fingerprint::fingerprint_close>},
    {"fingerprint_enrol", CommandRuns::task, run_task<hardware::fingerprint::fingerprint_enrol>},
    {"camera_permission", CommandRuns::task, run_task<hardware::camera::commands::camera_permission>},
    {"qr_scanner_status", CommandRuns::sync, run_sync<hardware::camera::commands::qr_scanner_status>},
    {"usb_scanner_status", CommandRuns::sync, run_sync<usb_scanner_status_command>},
    {"usb_scanner_access", CommandRuns::sync, run_sync<usb_scanner_request_access>},
    {"fingerprint_status", CommandRuns::sync, run_sync<hardware::fingerprint::fingerprint_status>},
    {"qr_scanner_devices", CommandRuns::sync, run_sync<hardware::camera::commands::qr_scanner_devices>},
    {"usb_scanner_devices", CommandRuns::sync, run_sync<usb_scanner_devices_command>},
    {"fingerprint_refresh", CommandRuns::sync, run_sync<hardware::fingerprint::fingerprint_refresh>},
    {"qr_scanner_simulate", CommandRuns::sync, run_sync<hardware::camera::commands::qr_scanner_simulate>},
    {"hardware_capabilities", CommandRuns::sync, run_sync<hardware_capabilities>},
    {"fingerprint_watch_stop", CommandRuns::sync, run_sync<hardware::fingerprint::fingerprint_watch_stop>},
    {"fingerprint_watch_start", CommandRuns::sync, run_sync<hardware::fingerprint::fingerprint_watch_start>},
    {"usb_scanner_request_access", CommandRuns::sync, run_sync<usb_scanner_request_access>},
});

static_assert(std::is_sorted(command_table.begin(), command_table.end(),
                             [](const CommandRow& a, const CommandRow& b) {
                                 return a.name.size() < b.name.size();
                             }),
              "the command table is ordered by name length");

const CommandRow* find_command(std::string_view name) {
    auto [first, last] = std::equal_range(
        command_table.begin(), command_table.end(), CommandRow{name, CommandRuns::sync, nullptr},
        [](const CommandRow& a, const CommandRow& b) { return a.name.size() < b.name.size(); });
    auto row = std::find_if(first, last, [&](const CommandRow& candidate) { return candidate.name == name; });
    return row == last ? nullptr : &*row;
}

}  // namespace

std::optional<CommandRuns> command_runs(std::string_view name) {
    const auto* row = find_command(name);
    if (!row) return std::nullopt;
    return row->runs;
}

bool dispatch_command(CommandCall&& call) {
    const auto* row = find_command(call.name);
    if (!row) return false;
    row->run(std::move(call));
    return true;
}

}  // namespace kelto_lib
