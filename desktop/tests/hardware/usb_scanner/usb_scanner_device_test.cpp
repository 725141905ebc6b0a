// The USB scanner bridge on umockdev's fake devices, through the real libudev, termios and
// hidapi. Runs under the umockdev preload (see tests/fakes).
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "fakes/fake_usb_devices.hpp"
#include "hardware/usb_scanner/usb_scanner.hpp"
#include "lib/dispatch.hpp"
#include "support/test_app.hpp"

namespace kelto_lib::hardware::usb_scanner {
namespace {

using namespace std::chrono_literals;
using kelto_test::RecordedEvent;

constexpr const char* status_name = "hardware://usb-scanner-status";
constexpr const char* scan_name = "hardware://qr-scan";

class UsbScannerDevices : public ::testing::Test {
protected:
    // Registered before the test body runs, so that the commands find their record.
    UsbScannerDevices() { test_app.core().state.manage<UsbScanner>(); }
    ~UsbScannerDevices() override {
        // Every test ends with its listener stopped, so that none outlives its devices.
        (void)call("usb_scanner_stop");
        // Gives the listener thread time to notice the stop and end; nothing here signals that it
        // has.
        std::this_thread::sleep_for(300ms);
    }

    // A missing reply fails the test here, but an error reply is handed back, because some tests
    // expect one.
    Expected<Json> call(const std::string& name, Json args = Json::object()) {
        auto outcome = kelto_test::call_and_wait(dispatch_command, test_app.app(), name, std::move(args));
        EXPECT_TRUE(outcome.recognised) << name;
        EXPECT_TRUE(outcome.reply.has_value()) << name;
        return outcome.reply ? *outcome.reply : Expected<Json>(fail("no reply"));
    }

    /// The status events from the `from`th on, waiting until there are at least `count` of them.
    std::vector<RecordedEvent> statuses(std::size_t count, std::size_t from = 0) {
        // The outcome of the wait is ignored: after 6 s the caller gets whatever came, so it must
        // check the size before indexing.
        test_app.wait_for_events(status_name, from + count, 6s);
        auto events = test_app.events_named(status_name);
        // The min keeps the start inside the vector when fewer than `from` events exist; the
        // result is then empty.
        return {events.begin() + static_cast<std::ptrdiff_t>(std::min(from, events.size())), events.end()};
    }

    // Returns all scans so far, not just `count` of them, so that an unexpected extra one shows up
    // in the comparison.
    std::vector<std::string> scans(std::size_t count) {
        test_app.wait_for_events(scan_name, count, 3s);
        std::vector<std::string> texts;
        for (const auto& event : test_app.events_named(scan_name)) texts.push_back(event.payload["raw"]);
        return texts;
    }

    // Declared before the app, so it is destroyed after it: the fake devices' bed outlasts the app
    // that uses them.
    kelto_test::UsbTestBed bed;
    kelto_test::TestApp test_app;
};

TEST_F(UsbScannerDevices, ListsSerialPortsThenHidDevicesMergedAndSorted) {
    auto serial = bed.add_serial_port({"ttyUSB0", 0x1a86, 0x7523, "   ", std::nullopt, std::nullopt});
    auto serial_named = bed.add_serial_port({"ttyACM0", 0x0c2e, 0x0b61, " Honeywell ", "Hand Held", "17"});
    auto apple = bed.add_hid_device({"hidraw0", 0x05AC, 0x0250, "Apple Keyboard", "", true});
    auto vendor_part = bed.add_hid_device({"hidraw1", 0x1a2b, 0x0003, "Lecteur Ünï", "", false});
    auto keyboard_part = bed.add_hid_device({"hidraw2", 0x1a2b, 0x0003, "Lecteur Ünï", "", true});

    auto list = call("usb_scanner_devices");
    ASSERT_TRUE(list) << list.error();
    // Five nodes give four entries, because hidraw1 and hidraw2 share vendor, product and serial.
    ASSERT_EQ(list->size(), 4u) << list->dump();
    // Ids are listed in decimal: 0x1a86 is 6790 and 0x7523 is 29987. The product name of blanks
    // gives way to the device path.
    EXPECT_EQ((*list)[0], Json::parse(R"({"id":"serial:/dev/ttyUSB0","transport":"serial","vendorId":6790,
        "productId":29987,"name":"/dev/ttyUSB0","manufacturer":null,"serial":null,"isKeyboard":false,
        "likelyScanner":true,"needsPermission":false})"));
    // A name that is more than blanks keeps its outer spaces.
    EXPECT_EQ((*list)[1]["name"], " Honeywell ");
    EXPECT_EQ((*list)[1]["serial"], "17");
    // The composite device is listed once, as a keyboard, and its name survives hidapi intact.
    EXPECT_EQ((*list)[2]["id"], "hid:1a2b:0003:");
    EXPECT_EQ((*list)[2]["name"], "Lecteur Ünï");
    EXPECT_EQ((*list)[2]["isKeyboard"], true);
    EXPECT_EQ((*list)[2]["likelyScanner"], true);
    // Last, although its vendor id is lower and its node comes first: the likely scanner goes
    // ahead of it.
    EXPECT_EQ((*list)[3]["id"], "hid:05ac:0250:");
    EXPECT_EQ((*list)[3]["isKeyboard"], true);
    EXPECT_EQ((*list)[3]["likelyScanner"], false);
}

TEST_F(UsbScannerDevices, AStartWithoutDeviceFindsNoScannerAmongAppleKeyboards) {
    auto none = call("usb_scanner_start");
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "No USB scanner found");

    auto apple = bed.add_hid_device({"hidraw0", 0x05AC, 0x0250, "Apple Keyboard", "", true});
    // Explicit nulls must act like absent arguments.
    auto still_none = call("usb_scanner_start", {{"deviceId", nullptr}, {"baudRate", nullptr}});
    ASSERT_FALSE(still_none);
    EXPECT_EQ(still_none.error(), "No USB scanner found");
    // A start that finds nothing replies with an error and leaves the status events alone.
    EXPECT_TRUE(test_app.events_named(status_name).empty());
}

TEST_F(UsbScannerDevices, AStartWithoutDevicePicksTheSerialPortBeforeAHidScanner) {
    // Added first, so that the order of plugging in can't explain why the serial port is chosen.
    auto hid = bed.add_hid_device({});
    auto serial = bed.add_serial_port({});
    auto started = call("usb_scanner_start");
    ASSERT_TRUE(started) << started.error();
    EXPECT_EQ((*started)["state"], "listening");
    EXPECT_EQ((*started)["deviceId"], "serial:/dev/ttyUSB0");
}

TEST_F(UsbScannerDevices, ASerialScannerIsHeardUntilItIsUnplugged) {
    auto line = bed.add_serial_port({});
    // 12345 is not a rate in the table, so listening begins at the first one, 115200, as the reply
    // and the port itself confirm below.
    auto started = call("usb_scanner_start", {{"deviceId", "serial:/dev/ttyUSB0"}, {"baudRate", 12345}});
    ASSERT_TRUE(started) << started.error();
    EXPECT_EQ((*started)["state"], "listening");
    EXPECT_EQ((*started)["deviceName"], "USB Serial");
    EXPECT_EQ((*started)["exclusive"], true);
    EXPECT_EQ((*started)["baudRate"], 115200);
    EXPECT_EQ((*started)["error"], nullptr);
    // Read from the line and not from the status, so the port was really set to this rate.
    EXPECT_EQ(line.baud_rate(), 115200u);
    // Stored once by the listener and once by the start, and replied as stored.
    auto first = statuses(2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].payload, *started);
    EXPECT_EQ(first[1].payload, *started);
    EXPECT_EQ(*call("usb_scanner_status"), *started);

    line.write("12345678\r\n");
    line.write("caf\xE9\r\n");
    // Bytes after a terminator in the same read wait for a later read: this one comes alone.
    line.wait_drained();
    line.write("ABCD");
    // "ABCD" has no terminator and comes out through silence, which the wait in scans allows for.
    EXPECT_EQ(scans(3), (std::vector<std::string>{"12345678", "caf\xC3\xA9", "ABCD"}));

    line.write("9876");  // lost with the device
    // Makes sure that the listener has taken the four bytes, so they are pending in its framer
    // when the device goes.
    line.wait_drained();
    line.unplug();
    // Skips the two statuses of the start.
    auto lost = statuses(1, 2);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].payload["state"], "disconnected");
    EXPECT_EQ(lost[0].payload["baudRate"], 115200);
    EXPECT_EQ(lost[0].payload["exclusive"], true);
    EXPECT_TRUE(lost[0].payload["error"].is_string());
    // A loss keeps the time of the start and does not set a new one.
    EXPECT_EQ(lost[0].payload["checkedAt"], (*started)["checkedAt"]);
    // Longer than the 400 ms of silence that would flush "9876" if it had survived the unplugging.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(scans(3).size(), 3u);

    const auto before_stop = test_app.events_named(status_name).size();
    auto stopped = call("usb_scanner_stop");
    ASSERT_TRUE(stopped);
    EXPECT_EQ((*stopped)["state"], "idle");
    // With a listener at work a stop gives two idle events, where a stop without one gives a
    // single event.
    auto last = statuses(2, before_stop);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].payload["state"], "idle");
    EXPECT_EQ(last[1].payload["state"], "idle");
    EXPECT_EQ(last[1].payload["deviceId"], nullptr);
}

TEST_F(UsbScannerDevices, AWrongRateMovesToTheNextAndWrapsAround) {
    auto line = bed.add_serial_port({});
    auto started = call("usb_scanner_start", {{"deviceId", "serial:/dev/ttyUSB0"}, {"baudRate", 57600}});
    ASSERT_TRUE(started) << started.error();
    EXPECT_EQ((*started)["baudRate"], 57600);
    // The start accounts for the first two statuses; each change of rate adds one, so the next is
    // found at this index.
    std::size_t seen = 2;
    // The order of the table after 57600, wrapping from 9600 back to 115200.
    for (std::uint32_t rate : {38400u, 19200u, 9600u, 115200u}) {
        line.wait_drained();
        // Eight bytes, enough for a verdict, and all of them outside ASCII, so the trial fails and
        // the listener moves on.
        line.write("\xF0\x8F\xFE\x80\x81\x99\xC3\xA0");  // what a scanner at another rate looks like
        auto next = statuses(1, seen);
        ASSERT_FALSE(next.empty()) << rate;
        EXPECT_EQ(next[0].payload["state"], "listening");
        EXPECT_EQ(next[0].payload["baudRate"], rate);
        EXPECT_EQ(line.baud_rate(), rate);
        seen += 1;
    }
    line.wait_drained();
    // Eight digits pass the trial and are delivered as well: the bytes used to judge the rate are
    // not lost to the framer.
    line.write("12345678\r");
    EXPECT_EQ(scans(1), std::vector<std::string>{"12345678"});
}

TEST_F(UsbScannerDevices, AHidScannerTypesItsTexts) {
    auto scanner = bed.add_hid_device({"hidraw0", 0x1a2b, 0x0003, "Acme Barcode Scanner", "SN-1", true});
    // The id is made of vendor and product in hexadecimal and the serial number.
    auto started = call("usb_scanner_start", {{"deviceId", "hid:1a2b:0003:SN-1"}});
    ASSERT_TRUE(started) << started.error();
    EXPECT_EQ((*started)["state"], "listening");
    EXPECT_EQ((*started)["deviceName"], "Acme Barcode Scanner");
    EXPECT_EQ((*started)["exclusive"], true);
    // Null, because a baud rate has no meaning for a HID device.
    EXPECT_EQ((*started)["baudRate"], nullptr);

    scanner.type("ABC123");
    scanner.type("vudivodu://QRScanner?cardKey=k-42");
    scanner.type("12", true);  // too short: dropped
    scanner.type("4567", false);
    // "4567" comes out clean, so the dropped "12" was not carried over into the next text.
    EXPECT_EQ(scans(3), (std::vector<std::string>{"ABC123", "vudivodu://QRScanner?cardKey=k-42", "4567"}));

    scanner.unplug();
    auto lost = statuses(1, 2);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].payload["state"], "disconnected");
    EXPECT_EQ(lost[0].payload["deviceName"], "Acme Barcode Scanner");
    EXPECT_TRUE(lost[0].payload["error"].is_string());
    EXPECT_EQ(lost[0].payload["checkedAt"], (*started)["checkedAt"]);
}

/// Tests run as root, whom file rights do not stop: this thread, and the listener threads that
/// it starts, give up that override for a while.
class WithoutRightsOverride {
public:
    // Capabilities belong to a thread, and new threads inherit them from the one that creates
    // them. The saved set must be read first, since both the reduced copy and the restoring
    // destructor build on it.
    WithoutRightsOverride() {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) throw std::runtime_error("capget");
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Clears the effective bits and leaves the permitted ones, without which the destructor
        // could not raise them again. Both capabilities have numbers below 32, so they lie in the
        // first element.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (::syscall(SYS_capset, &m_header, reduced) != 0) throw std::runtime_error("capset");
    }
    // Must run on the thread that built the object, because capset changes the calling thread. A
    // failure is not reported, as a destructor should not throw.
    ~WithoutRightsOverride() { ::syscall(SYS_capset, &m_header, m_saved); }

private:
    // Process id 0 stands for the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface splits each set into two 32-bit words, hence two elements.
    __user_cap_data_struct m_saved[2]{};
};

TEST_F(UsbScannerDevices, AHidDeviceThatRefusesRightsIsDenied) {
    auto scanner = bed.add_hid_device({});
    scanner.lock_node(true);
    // An optional, so that the rights can be given back right after the start and not at the end
    // of the test.
    std::optional<WithoutRightsOverride> as_a_user(std::in_place);
    auto started = call("usb_scanner_start", {{"deviceId", "hid:1a2b:0003:"}});
    // Restores this thread alone. The listener started meanwhile keeps its reduced rights, so its
    // retry can succeed only because the node is unlocked below.
    as_a_user.reset();
    // A refused device is still a successful reply; the refusal is in its state and error.
    ASSERT_TRUE(started) << started.error();
    EXPECT_EQ((*started)["state"], "denied") << started->dump();
    EXPECT_EQ((*started)["deviceName"], nullptr);
    EXPECT_EQ((*started)["exclusive"], false);
    const std::string error = (*started)["error"];
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_TRUE(error.ends_with(
        " — grant Kelto Input Monitoring in System Settings › Privacy & Security, then connect again."));

    // Retried after 2 s: once allowed, the device opens.
    scanner.lock_node(false);
    // Two statuses belong to the start, so the third is the result of the retry.
    auto later = statuses(3);
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[2].payload["state"], "listening");
}

TEST_F(UsbScannerDevices, AnAbsentDeviceIsDisconnectedAndRetriedEveryTwoSeconds) {
    for (const char* id : {"hid:ffff:0001:-", "serial:/dev/ttyUSB9"}) {
        // Counted anew for each id, because the events of the earlier round stay recorded.
        const auto before = test_app.events_named(status_name).size();
        const auto begun = std::chrono::steady_clock::now();
        // A named device that is absent gives a status to wait on, unlike a start without an id,
        // which fails when nothing is found.
        auto started = call("usb_scanner_start", {{"deviceId", id}});
        ASSERT_TRUE(started) << started.error();
        EXPECT_EQ((*started)["state"], "disconnected") << id;
        EXPECT_EQ((*started)["deviceId"], id);
        // Not being there is no error, whereas a device lost while listening comes with a message.
        EXPECT_EQ((*started)["error"], nullptr);
        // The listener's and the start's, then the first retry's.
        auto events = statuses(3, before);
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[2].payload["state"], "disconnected");
        // Leaves 100 ms of slack below the two seconds for coarse timing.
        EXPECT_GE(std::chrono::steady_clock::now() - begun, 1900ms);
        // Ends this listener before the next id, or its retries would be counted among the next
        // round's events.
        ASSERT_TRUE(call("usb_scanner_stop"));
    }
}

}  // namespace
}  // namespace kelto_lib::hardware::usb_scanner
