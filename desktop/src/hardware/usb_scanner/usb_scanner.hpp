#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "hardware/stop_flag.hpp"
#include "hardware/usb_scanner/usb_scanner_status.hpp"
#include "shell/app.hpp"
#include "shell/guarded.hpp"
#include "shell/result.hpp"

namespace kelto_lib::hardware::usb_scanner {

inline constexpr std::string_view status_event = "hardware://usb-scanner-status";

struct UsbScannerSlot {
    /// The last stored status.
    UsbScannerStatus status;
    /// The running listener's stop flag.
    std::optional<StopFlag> stop;
    /// The newest listener started: the only one whose statuses are stored and broadcast. A
    /// stop leaves it in place, so that the stopped listener still reports its idle status.
    std::optional<StopFlag> publisher;
    /// How many statuses `publisher` has published.
    std::uint64_t published = 0;
    /// A stop came after `publisher` was started: its start's late result is stale.
    bool stopped = false;
};

/// The managed record of the USB scanner bridge.
struct UsbScanner {
    UsbScanner();

    Guarded<UsbScannerSlot> slot;
    /// Held across one store and its broadcast, so that the page sees statuses in the order in
    /// which they were stored. Taken before `slot`, never after.
    std::mutex publishing;
};

/// Stores `status` as the listener `listener`'s newest and broadcasts it. A listener that a
/// newer start has replaced publishes nothing. With a poisoned record the store is skipped
/// and the status still broadcast.
void publish_usb_status(const shell::App& app, const StopFlag& listener, const UsbScannerStatus& status);

/// Starts a listener on `device_id` (the first likely scanner when not given), stopping the
/// running one, and waits up to 5 s for its first status.
Expected<UsbScannerStatus> usb_scanner_start(const shell::App& app, UsbScanner& scanner,
                                             std::optional<std::string> device_id,
                                             std::optional<std::uint32_t> baud_rate);

UsbScannerStatus usb_scanner_stop(const shell::App& app, UsbScanner& scanner);

UsbScannerStatus usb_scanner_status(UsbScanner& scanner);

}  // namespace kelto_lib::hardware::usb_scanner
