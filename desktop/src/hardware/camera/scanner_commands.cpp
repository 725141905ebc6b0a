#include "hardware/camera/scanner_commands.hpp"

#include "hardware/camera/scanner.hpp"

namespace kelto_lib::hardware::camera::commands {

namespace {

Expected<Scanner*> scanner_of(const shell::CommandCall& call) {
    auto* scanner = call.app.state<Scanner>();
    if (!scanner) return fail("state not managed for the command " + call.name);
    return scanner;
}

}  // namespace

Expected<Json> qr_scanner_status(const shell::CommandCall& call) {
    auto scanner = scanner_of(call);
    if (!scanner) return scanner.failure();
    return to_json(camera::qr_scanner_status(**scanner));
}

Expected<Json> qr_scanner_start(const shell::CommandCall& call) {
    auto scanner = scanner_of(call);
    if (!scanner) return scanner.failure();
    auto index = shell::arg<std::optional<std::uint32_t>>(call, "deviceIndex");
    if (!index) return index.failure();
    auto status = camera::qr_scanner_start(call.app, **scanner, *index);
    if (!status) return status.failure();
    return to_json(*status);
}

Expected<Json> qr_scanner_stop(const shell::CommandCall& call) {
    auto scanner = scanner_of(call);
    if (!scanner) return scanner.failure();
    return to_json(camera::qr_scanner_stop(call.app, **scanner));
}

Expected<Json> qr_scanner_simulate(const shell::CommandCall& call) {
    auto raw = shell::arg<std::string>(call, "raw");
    if (!raw) return raw.failure();
    return fail("Scan simulation is only available in development builds");
}

Expected<Json> qr_scanner_devices(const shell::CommandCall&) {
    auto devices = camera::qr_scanner_devices();
    if (!devices) return devices.failure();
    Json list = Json::array();
    for (const auto& device : *devices) list.push_back(to_json(device));
    return list;
}

asio::awaitable<Expected<Json>> camera_permission(const shell::CommandCall&) {
    co_return Json(true);
}

}  // namespace kelto_lib::hardware::camera::commands
