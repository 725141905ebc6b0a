#include "hardware/usb_scanner/usb_scanner.hpp"

#include <chrono>

#include "hardware/usb_scanner/first_status_channel.hpp"
#include "hardware/usb_scanner/usb_scanner_devices.hpp"
#include "hardware/usb_scanner/usb_scanner_listener.hpp"
#include "platform/named_thread.hpp"
#include "shell/clock.hpp"

namespace kelto_lib::hardware::usb_scanner {

namespace {

constexpr std::chrono::seconds first_status_wait{5};

void broadcast(const shell::App& app, const UsbScannerStatus& status) {
    app.emit(status_event, to_json(status));
}

UsbScannerStatus no_answer_status(const std::string& device_id) {
    UsbScannerStatus status;
    status.state = UsbScannerState::error;
    status.device_id = device_id;
    status.error = "The scanner did not answer in time";
    status.checked_at = unix_millis();
    return status;
}

bool is_flag(const std::optional<StopFlag>& held, const StopFlag& flag) {
    return held && held->same_start(flag);
}

}  // namespace

UsbScanner::UsbScanner()
    : slot(UsbScannerSlot{idle_status(unix_millis()), std::nullopt, std::nullopt, 0, false}) {}

void publish_usb_status(const shell::App& app, const StopFlag& listener, const UsbScannerStatus& status) {
    auto* scanner = app.state<UsbScanner>();
    if (!scanner) {
        broadcast(app, status);
        return;
    }
    std::lock_guard order(scanner->publishing);
    auto stored = scanner->slot.with([&](UsbScannerSlot& slot) {
        if (!is_flag(slot.publisher, listener)) return false;
        slot.status = status;
        ++slot.published;
        return true;
    });
    if (stored && !*stored) return;
    broadcast(app, status);
}

Expected<UsbScannerStatus> usb_scanner_start(const shell::App& app, UsbScanner& scanner,
                                             std::optional<std::string> device_id,
                                             std::optional<std::uint32_t> baud_rate) {
    (void)scanner.slot.with([](UsbScannerSlot& slot) {
        if (slot.stop) slot.stop->request_stop();
        slot.stop.reset();
    });

    if (!device_id) {
        auto devices = usb_scanner_devices();
        const auto* first = first_likely_scanner(devices);
        if (!first) return fail("No USB scanner found");
        device_id = first->id;
    }

    // The new listener is registered before it runs, so that its own statuses are stored and
    // a start or stop that comes meanwhile reaches its flag.
    StopFlag flag;
    struct Previous {
        std::optional<StopFlag> publisher;
        std::uint64_t published = 0;
        bool stopped = false;
    };
    auto previous = scanner.slot.with([&](UsbScannerSlot& slot) {
        Previous replaced{slot.publisher, slot.published, slot.stopped};
        if (slot.stop) slot.stop->request_stop();
        slot.stop = flag;
        slot.publisher = flag;
        slot.published = 0;
        slot.stopped = false;
        return replaced;
    });

    auto [sender, receiver] = first_status_channel();
    auto sender_slot = std::make_shared<FirstStatusSender>(std::move(sender));
    auto started = platform::start_detached_thread(
        std::string(listener_thread_name), [app, id = *device_id, baud_rate, flag, sender_slot] {
            usb_scanner_listen(app, id, baud_rate, flag, std::move(*sender_slot));
        });
    if (!started) {
        // Nothing replaced the previous listener after all: it still reports its own end.
        if (previous)
            (void)scanner.slot.with([&](UsbScannerSlot& slot) {
                if (is_flag(slot.stop, flag)) slot.stop.reset();
                if (!is_flag(slot.publisher, flag)) return;
                slot.publisher = previous->publisher;
                slot.published = previous->published;
                slot.stopped = previous->stopped;
            });
        return started.failure();
    }

    auto first = receiver.receive_for(first_status_wait);
    // The listener's first status is one that it publishes itself; a later one is newer.
    const std::uint64_t included = first ? 1 : 0;
    UsbScannerStatus result = first ? std::move(*first) : no_answer_status(*device_id);

    std::lock_guard order(scanner.publishing);
    auto stored = scanner.slot.with([&](UsbScannerSlot& slot) {
        if (!is_flag(slot.publisher, flag) || slot.stopped || slot.published > included) return false;
        slot.status = result;
        return true;
    });
    if (!stored || *stored) broadcast(app, result);
    return result;
}

UsbScannerStatus usb_scanner_stop(const shell::App& app, UsbScanner& scanner) {
    std::lock_guard order(scanner.publishing);
    (void)scanner.slot.with([](UsbScannerSlot& slot) {
        if (slot.stop) slot.stop->request_stop();
        slot.stop.reset();
        slot.status = idle_status(unix_millis());
        slot.stopped = true;
    });
    auto idle = idle_status(unix_millis());
    broadcast(app, idle);
    return idle;
}

UsbScannerStatus usb_scanner_status(UsbScanner& scanner) {
    auto stored = scanner.slot.with([](UsbScannerSlot& slot) { return slot.status; });
    return stored ? *stored : idle_status(unix_millis());
}

}  // namespace kelto_lib::hardware::usb_scanner
