#include "lib/usb_scanner_commands.hpp"

#include "hardware/usb_scanner/usb_scanner.hpp"
#include "hardware/usb_scanner/usb_scanner_devices.hpp"

namespace kelto_lib {

namespace {

using hardware::usb_scanner::UsbScanner;

Expected<UsbScanner*> scanner_state(const shell::CommandCall& call) {
    auto* scanner = call.app.state<UsbScanner>();
    if (!scanner) return fail("state not managed for command `" + call.name + "`");
    return scanner;
}

}  // namespace

Expected<Json> usb_scanner_status_command(const shell::CommandCall& call) {
    auto scanner = scanner_state(call);
    if (!scanner) return scanner.failure();
    return to_json(hardware::usb_scanner::usb_scanner_status(**scanner));
}

Expected<Json> usb_scanner_start_command(const shell::CommandCall& call) {
    auto scanner = scanner_state(call);
    if (!scanner) return scanner.failure();
    auto device_id = shell::arg<std::optional<std::string>>(call, "deviceId");
    if (!device_id) return device_id.failure();
    auto baud_rate = shell::arg<std::optional<std::uint32_t>>(call, "baudRate");
    if (!baud_rate) return baud_rate.failure();
    auto status =
        hardware::usb_scanner::usb_scanner_start(call.app, **scanner, std::move(*device_id), *baud_rate);
    if (!status) return status.failure();
    return to_json(*status);
}

Expected<Json> usb_scanner_stop_command(const shell::CommandCall& call) {
    auto scanner = scanner_state(call);
    if (!scanner) return scanner.failure();
    return to_json(hardware::usb_scanner::usb_scanner_stop(call.app, **scanner));
}

Expected<Json> usb_scanner_devices_command(const shell::CommandCall&) {
    return to_json(hardware::usb_scanner::usb_scanner_devices());
}

}  // namespace kelto_lib
