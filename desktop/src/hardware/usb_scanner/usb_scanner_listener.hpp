#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hardware/stop_flag.hpp"
#include "hardware/usb_scanner/first_status_channel.hpp"
#include "platform/hid_device.hpp"
#include "shell/app.hpp"

namespace kelto_lib::hardware::usb_scanner {

inline constexpr std::string_view scan_event = "hardware://qr-scan";
inline constexpr std::string_view listener_thread_name = "kelto-usb-scanner";

struct ListenerTimings {
    /// Bounds how late a stop is seen while a device is open.
    std::chrono::milliseconds read_timeout{250};
    std::chrono::milliseconds retry_pause{2000};
};

/// The listener thread's body: opens the device, broadcasts its texts as scans and every
/// status it reaches, retries a lost device every `retry_pause`, and returns once `stop` is set.
void usb_scanner_listen(shell::App app, std::string device_id, std::optional<std::uint32_t> baud_rate,
                        StopFlag stop, FirstStatusSender first_status, ListenerTimings timings = {});

/// Broadcasts one scanned text as "hardware://qr-scan", stamped now.
void emit_usb_scan(const shell::App& app, const std::string& text);

bool hid_id_matches(const platform::HidDeviceInfo& info, std::string_view id);

/// The system refused the HID device for lack of rights.
bool is_denied_error(std::string_view text);

/// The status of a HID open that failed with `text`: `denied` with the grant sentence, or `error`.
UsbScannerStatus hid_open_failure_status(std::string device_id, const std::string& text, EpochMillis now);

}  // namespace kelto_lib::hardware::usb_scanner
