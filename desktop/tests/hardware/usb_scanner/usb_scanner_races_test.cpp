// Starts, stops and hand-overs between listeners, on pseudo-terminals standing in for serial
// ports. Run under ThreadSanitizer by `make native-test`.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <thread>

#include "hardware/usb_scanner/usb_scanner.hpp"
#include "lib/dispatch.hpp"
#include "support/serial_line.hpp"
#include "support/test_app.hpp"

namespace kelto_lib::hardware::usb_scanner {
namespace {

using namespace std::chrono_literals;

constexpr const char* status_name = "hardware://usb-scanner-status";
constexpr const char* scan_name = "hardware://qr-scan";

class UsbScannerRaces : public ::testing::Test {
protected:
    UsbScannerRaces() { test_app.core().state.manage<UsbScanner>(); }
    ~UsbScannerRaces() override {
        // No listener may outlive the application that it reports to: a running one reports
        // its own idle status after the stop's, as its last act.
        const auto before = test_app.events_named(status_name).size();
        const bool running = call("usb_scanner_status")["state"] != "idle";
        call("usb_scanner_stop");
        if (running) {
            EXPECT_TRUE(test_app.wait_for_events(status_name, before + 2, 2s));
        }
        settle();
    }

    Json call(const std::string& name, Json args = Json::object()) {
        auto outcome = kelto_test::call_and_wait(dispatch_command, test_app.app(), name, std::move(args));
        EXPECT_TRUE(outcome.reply && *outcome.reply) << name;
        return outcome.reply && *outcome.reply ? **outcome.reply : Json();
    }

    Json start(const kelto_test::SerialLine& line) {
        return call("usb_scanner_start", {{"deviceId", "serial:" + line.port_name()}});
    }

    /// A serial port that lives as long as the test's listeners.
    kelto_test::SerialLine& new_line() { return lines.emplace_back(kelto_test::SerialLine::open_pty()); }

    /// Long enough for a stopped listener to see its flag and end.
    static void settle() { std::this_thread::sleep_for(700ms); }

    kelto_test::TestApp test_app;
    std::deque<kelto_test::SerialLine> lines;
};

TEST_F(UsbScannerRaces, AReplacedListenerPublishesNothing) {
    auto& first = new_line();
    auto& second = new_line();
    EXPECT_EQ(start(first)["state"], "listening");
    const auto before = test_app.events_named(status_name).size();
    auto replacement = start(second);
    EXPECT_EQ(replacement["state"], "listening");
    settle();

    auto events = test_app.events_named(status_name);
    for (auto event = events.begin() + static_cast<std::ptrdiff_t>(before); event != events.end(); ++event)
        EXPECT_EQ(event->payload, replacement) << "a status after the hand-over: " << event->payload.dump();
    EXPECT_EQ(call("usb_scanner_status"), replacement);

    first.write("11111111\r");
    second.write("22222222\r");
    ASSERT_TRUE(test_app.wait_for_events(scan_name, 1, 2s));
    std::this_thread::sleep_for(300ms);
    auto scans = test_app.events_named(scan_name);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].payload["raw"], "22222222");
}

TEST_F(UsbScannerRaces, OverlappingStartsAndStopsLeaveOneListenerOrNone) {
    for (int i = 0; i < 3; ++i) new_line();
    auto work = [&](unsigned seed) {
        std::mt19937 random(seed);
        for (int i = 0; i < 12; ++i) {
            if (random() % 3 == 0) {
                call("usb_scanner_stop");
            } else {
                start(lines[random() % lines.size()]);
            }
            (void)call("usb_scanner_status");
        }
    };
    std::vector<std::thread> callers;
    for (unsigned seed = 1; seed <= 4; ++seed) callers.emplace_back(work, seed);
    for (auto& caller : callers) caller.join();

    // The last start's listener alone is left: it hears its port and publishes the last status.
    auto last = start(lines[0]);
    settle();
    EXPECT_EQ(call("usb_scanner_status"), test_app.events_named(status_name).back().payload);
    for (const auto& line : lines) line.write("12345678\r");
    ASSERT_TRUE(test_app.wait_for_events(scan_name, 1, 3s));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(test_app.events_named(scan_name).size(), 1u);

    // After a stop, nothing runs any more.
    call("usb_scanner_stop");
    settle();
    const auto events = test_app.events().size();
    EXPECT_EQ(call("usb_scanner_status")["state"], "idle");
    EXPECT_EQ(test_app.events_named(status_name).back().payload["state"], "idle");
    for (const auto& line : lines) line.write("87654321\r");
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(test_app.events().size(), events);
}

TEST_F(UsbScannerRaces, AStopRightAfterAStartEndsIdle) {
    auto& line = new_line();
    for (int i = 0; i < 10; ++i) {
        std::thread starter([&] { start(line); });
        std::this_thread::sleep_for(std::chrono::microseconds(i * 300));
        call("usb_scanner_stop");
        starter.join();
        call("usb_scanner_stop");
        settle();
        EXPECT_EQ(call("usb_scanner_status")["state"], "idle") << i;
        EXPECT_EQ(test_app.events_named(status_name).back().payload["state"], "idle") << i;
    }
}

using SerialScanStream = UsbScannerRaces;

TEST_F(SerialScanStream, TenThousandScansBackToBackArriveOnceEachInOrder) {
    auto& line = new_line();
    ASSERT_EQ(start(line)["state"], "listening");
    std::string stream;
    std::vector<std::string> sent;
    for (int i = 0; i < 10'000; ++i) {
        sent.push_back("CARD-" + std::to_string(100000 + i));
        stream += sent.back() + (i % 2 ? "\r\n" : "\r");
    }
    line.write(stream);
    ASSERT_TRUE(test_app.wait_for_events(scan_name, sent.size(), 30s));
    std::this_thread::sleep_for(300ms);
    std::vector<std::string> received;
    for (const auto& event : test_app.events_named(scan_name)) received.push_back(event.payload["raw"]);
    EXPECT_EQ(received, sent);
}

}  // namespace
}  // namespace kelto_lib::hardware::usb_scanner
