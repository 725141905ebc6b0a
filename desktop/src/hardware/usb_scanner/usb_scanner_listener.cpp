#include "hardware/usb_scanner/usb_scanner_listener.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <thread>
#include <variant>
#include <vector>

#include "hardware/usb_scanner/keyboard_decoder.hpp"
#include "hardware/usb_scanner/serial_framer.hpp"
#include "hardware/usb_scanner/usb_scanner.hpp"
#include "hardware/usb_scanner/usb_scanner_devices.hpp"
#include "platform/serial_port.hpp"
#include "shell/clock.hpp"

namespace kelto_lib::hardware::usb_scanner {

namespace {

constexpr std::string_view grant_sentence =
    "— grant Kelto Input Monitoring in System Settings › Privacy & Security, then connect again.";
constexpr std::chrono::milliseconds pause_slice{50};

Instant monotonic_now() {
    return std::chrono::steady_clock::now();
}

bool contains_ignoring_case(std::string_view text, std::string_view word) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

UsbScannerStatus device_status(UsbScannerState state, const std::string& device_id, std::string device_name,
                               std::optional<std::uint32_t> baud_rate, std::optional<std::string> error,
                               EpochMillis checked_at) {
    return {state, device_id, std::move(device_name), true, baud_rate, std::move(error), checked_at};
}

/// How an attempt ended. A failure carries the status to report.
struct AttemptEnd {
    enum class Kind { failure, rate_change, stopped };
    Kind kind = Kind::stopped;
    UsbScannerStatus failure;
};

class Listener {
public:
    Listener(shell::App app, std::string device_id, std::optional<std::uint32_t> baud_rate, StopFlag stop,
             FirstStatusSender first_status, ListenerTimings timings)
        : m_app(std::move(app)),
          m_device_id(std::move(device_id)),
          m_stop(std::move(stop)),
          m_first_status(std::move(first_status)),
          m_timings(timings),
          m_rate_index(baud_rate_index(baud_rate)) {}

    void run() {
        for (;;) {
            if (m_stop.stop_requested()) {
                publish(idle_status(unix_millis()));
                return;
            }
            auto end = m_device_id.starts_with(serial_id_prefix) ? serial_attempt() : hid_attempt();
            if (end.kind == AttemptEnd::Kind::rate_change) {
                m_rate_index = (m_rate_index + 1) % BAUD_RATES.size();
                continue;
            }
            if (end.kind == AttemptEnd::Kind::stopped) continue;
            send_first(end.failure);
            if (m_stop.stop_requested()) continue;
            publish(end.failure);
            pause();
        }
    }

private:
    void send_first(const UsbScannerStatus& status) {
        if (m_first_sent) return;
        m_first_sent = true;
        m_first_status.send(status);
    }

    void publish(const UsbScannerStatus& status) { publish_usb_status(m_app, m_stop, status); }

    /// The first status of the first attempt goes to the start command before it is published.
    void report(const UsbScannerStatus& status) {
        send_first(status);
        publish(status);
    }

    /// Ends early when the flag is set, so that a stopped listener lets go at once.
    void pause() {
        auto until = std::chrono::steady_clock::now() + m_timings.retry_pause;
        while (!m_stop.stop_requested()) {
            auto left = until - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) return;
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, pause_slice));
        }
    }

    void emit_texts(const std::vector<std::string>& texts) {
        for (const auto& text : texts) emit_usb_scan(m_app, text);
    }

    AttemptEnd serial_attempt() {
        const std::string port_name = m_device_id.substr(serial_id_prefix.size());
        auto records = serial_device_records();
        const auto* record = find_usb_device(records, m_device_id);
        const std::string device_name = record ? record->name : port_name;
        const std::uint32_t rate = BAUD_RATES[m_rate_index];

        auto opened = platform::SerialPort::open(port_name, rate);
        if (auto* failure = std::get_if<platform::SerialOpenFailure>(&opened)) {
            if (failure->device_missing)
                return {AttemptEnd::Kind::failure,
                        device_status(UsbScannerState::disconnected, m_device_id, device_name, std::nullopt,
                                      std::nullopt, unix_millis())};
            return {AttemptEnd::Kind::failure, device_status(UsbScannerState::error, m_device_id, device_name,
                                                             std::nullopt, failure->text, unix_millis())};
        }
        auto& port = std::get<platform::SerialPort>(opened);
        const auto listening = device_status(UsbScannerState::listening, m_device_id, device_name, rate,
                                             std::nullopt, unix_millis());
        report(listening);

        SerialFramer framer;
        RateTrial trial;
        std::array<std::uint8_t, 256> buffer{};
        while (!m_stop.stop_requested()) {
            auto read = port.read(buffer, m_timings.read_timeout);
            const auto now = monotonic_now();
            if (read.outcome == platform::SerialRead::Outcome::failed)
                return {AttemptEnd::Kind::failure,
                        device_status(UsbScannerState::disconnected, m_device_id, device_name, rate,
                                      read.error, listening.checked_at)};
            if (read.outcome == platform::SerialRead::Outcome::timed_out) {
                if (auto text = framer.flush_if_idle(now)) emit_usb_scan(m_app, *text);
                continue;
            }
            if (read.count == 0) continue;
            std::span<const std::uint8_t> bytes(buffer.data(), read.count);
            if (trial.feed(bytes) == RateTrial::Verdict::failed) return {AttemptEnd::Kind::rate_change, {}};
            emit_texts(framer.feed(bytes, now));
        }
        return {AttemptEnd::Kind::stopped, {}};
    }

    AttemptEnd hid_attempt() {
        auto infos = platform::enumerate_hid_devices();
        if (!infos)
            return {AttemptEnd::Kind::failure,
                    usb_failure_status(m_device_id, UsbScannerState::error, infos.error(), unix_millis())};
        std::vector<platform::HidDeviceInfo> candidates;
        for (auto& info : *infos)
            if (hid_id_matches(info, m_device_id)) candidates.push_back(std::move(info));
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const platform::HidDeviceInfo& a, const platform::HidDeviceInfo& b) {
                             return is_keyboard_interface(a) && !is_keyboard_interface(b);
                         });
        if (candidates.empty()) {
            UsbScannerStatus absent;
            absent.state = UsbScannerState::disconnected;
            absent.device_id = m_device_id;
            absent.checked_at = unix_millis();
            return {AttemptEnd::Kind::failure, absent};
        }
        const std::string device_name = hid_device_record(candidates.front()).name;
        auto device = platform::HidDevice::open(candidates.front().path);
        if (!device)
            return {AttemptEnd::Kind::failure,
                    hid_open_failure_status(m_device_id, device.error(), unix_millis())};
        const auto listening = device_status(UsbScannerState::listening, m_device_id, device_name,
                                             std::nullopt, std::nullopt, unix_millis());
        report(listening);

        KeyboardDecoder decoder;
        std::array<std::uint8_t, 64> buffer{};
        while (!m_stop.stop_requested()) {
            auto read = device->read(buffer, m_timings.read_timeout);
            const auto now = monotonic_now();
            if (read.outcome == platform::HidRead::Outcome::failed)
                return {AttemptEnd::Kind::failure,
                        device_status(UsbScannerState::disconnected, m_device_id, device_name, std::nullopt,
                                      read.error, listening.checked_at)};
            if (read.outcome == platform::HidRead::Outcome::timed_out) {
                if (auto text = decoder.flush_if_idle(now)) emit_usb_scan(m_app, *text);
                continue;
            }
            emit_texts(decoder.feed(std::span<const std::uint8_t>(buffer.data(), read.count), now));
        }
        return {AttemptEnd::Kind::stopped, {}};
    }

    shell::App m_app;
    std::string m_device_id;
    StopFlag m_stop;
    FirstStatusSender m_first_status;
    ListenerTimings m_timings;
    std::size_t m_rate_index;
    bool m_first_sent = false;
};

}  // namespace

void usb_scanner_listen(shell::App app, std::string device_id, std::optional<std::uint32_t> baud_rate,
                        StopFlag stop, FirstStatusSender first_status, ListenerTimings timings) {
    Listener listener(app, device_id, baud_rate, stop, std::move(first_status), timings);
    try {
        listener.run();
    } catch (const std::exception& error) {
        // Nothing may escape a detached thread; the page learns that the listener is gone.
        publish_usb_status(
            app, stop, usb_failure_status(device_id, UsbScannerState::error, error.what(), unix_millis()));
    }
}

void emit_usb_scan(const shell::App& app, const std::string& text) {
    app.emit(scan_event, Json{{"raw", text}, {"at", unix_millis()}});
}

bool hid_id_matches(const platform::HidDeviceInfo& info, std::string_view id) {
    return hid_id(info.vendor_id, info.product_id, info.serial_number) == id;
}

bool is_denied_error(std::string_view text) {
    // Linux words it "Permission denied", so the test ignores case.
    return contains_ignoring_case(text, "privilege") || contains_ignoring_case(text, "permission") ||
           contains_ignoring_case(text, "not permitted");
}

UsbScannerStatus hid_open_failure_status(std::string device_id, const std::string& text, EpochMillis now) {
    if (is_denied_error(text))
        return usb_failure_status(std::move(device_id), UsbScannerState::denied,
                                  text + " " + std::string(grant_sentence), now);
    return usb_failure_status(std::move(device_id), UsbScannerState::error, text, now);
}

}  // namespace kelto_lib::hardware::usb_scanner
