/*
 * Sends the scanner commands through the real dispatcher to a test app that has no listener
 * running. The tests compare each reply with the stored status and the broadcast events, also for
 * arguments of the wrong type and for a shared record whose holder threw. Each test must register
 * its own UsbScanner before its first command.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "hardware/usb_scanner/usb_scanner.hpp"
#include "lib/dispatch.hpp"
#include "support/test_app.hpp"

namespace kelto_lib::hardware::usb_scanner {
namespace {

constexpr const char* status_name = "hardware://usb-scanner-status";

// The reply is an optional around a result that may hold an error, hence the two dereferences.
// Either gap fails the test but returns a null Json, so the caller can go on.
Json call(kelto_test::TestApp& test_app, const std::string& name, Json args = Json::object()) {
    auto outcome = kelto_test::call_and_wait(dispatch_command, test_app.app(), name, std::move(args));
    EXPECT_TRUE(outcome.recognised);
    EXPECT_TRUE(outcome.reply && *outcome.reply) << name;
    return outcome.reply && *outcome.reply ? **outcome.reply : Json();
}

TEST(UsbScannerCommands, StartIdleAndStopWithoutListenerStillBroadcasts) {
    kelto_test::TestApp test_app;
    const auto before = unix_millis();
    test_app.core().state.manage<UsbScanner>();
    auto status = call(test_app, "usb_scanner_status");
    EXPECT_EQ(status["state"], "idle");
    EXPECT_GE(status["checkedAt"].get<EpochMillis>(), before);
    EXPECT_EQ(call(test_app, "usb_scanner_status"), status);  // stored, not renewed

    auto stopped = call(test_app, "usb_scanner_stop");
    // Rebuilt from the reply's own time, so every other field must match that of an idle status.
    EXPECT_EQ(to_json(idle_status(stopped["checkedAt"])), stopped);
    auto events = test_app.events_named(status_name);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].payload, stopped);
    EXPECT_EQ(call(test_app, "usb_scanner_status")["state"], "idle");

    EXPECT_EQ(call(test_app, "usb_scanner_access"), "granted");
    EXPECT_EQ(call(test_app, "usb_scanner_request_access"), "granted");
}

TEST(UsbScannerCommands, AnIllTypedArgumentIsRejectedBeforeTheBody) {
    kelto_test::TestApp test_app;
    test_app.core().state.manage<UsbScanner>();
    // -1 is a number, yet it is refused: a baud rate has to be unsigned.
    for (auto args : {Json{{"deviceId", 7}}, Json{{"baudRate", "fast"}}, Json{{"baudRate", -1}}}) {
        auto outcome = kelto_test::call_and_wait(dispatch_command, test_app.app(), "usb_scanner_start", args);
        ASSERT_TRUE(outcome.reply);
        EXPECT_FALSE(*outcome.reply) << args.dump();
    }
    // No status went out, which shows that the command's body did not run.
    EXPECT_TRUE(test_app.events().empty());
}

TEST(UsbScannerCommands, APoisonedRecordIsNeitherReadNorWrittenButEventsStillGo) {
    kelto_test::TestApp test_app;
    test_app.core().state.manage<UsbScanner>();
    auto* scanner = test_app.app().state<UsbScanner>();
    // An exception thrown while the slot is held passes on to the caller and leaves the slot
    // poisoned.
    EXPECT_THROW((void)scanner->slot.with([](UsbScannerSlot&) { throw std::runtime_error("holder failed"); }),
                 std::runtime_error);
    ASSERT_TRUE(scanner->slot.poisoned());

    auto first = call(test_app, "usb_scanner_status");
    // Times are in milliseconds; without a pause both could be equal and the strict comparison
    // below would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(first["state"], "idle");
    EXPECT_GT(call(test_app, "usb_scanner_status")["checkedAt"], first["checkedAt"]);  // fresh every time

    // A stop cannot reach a listener's flag, but its idle status still goes out.
    auto stopped = call(test_app, "usb_scanner_stop");
    EXPECT_EQ(stopped["state"], "idle");
    // So does a listener's status; it is not stored.
    StopFlag listener;
    auto lost = usb_failure_status("hid:1a2b:0003:-", UsbScannerState::disconnected, "gone", 1);
    // Publishing must cope with the poisoned slot by itself, as no command wraps this call.
    publish_usb_status(test_app.app(), listener, lost);
    auto events = test_app.events_named(status_name);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].payload, stopped);
    EXPECT_EQ(events[1].payload, to_json(lost));
    // Still idle after the "disconnected" event, so that status was not stored.
    EXPECT_EQ(call(test_app, "usb_scanner_status")["state"], "idle");
}

}  // namespace
}  // namespace kelto_lib::hardware::usb_scanner
