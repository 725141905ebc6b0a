#include "hardware/usb_scanner/usb_scanner_device.hpp"

#include <gtest/gtest.h>

#include "hardware/usb_scanner/usb_scanner_listener.hpp"
#include "hardware/usb_scanner/usb_scanner_status.hpp"

namespace kelto_lib::hardware::usb_scanner {
namespace {

platform::HidDeviceInfo hid(std::uint16_t vendor, std::uint16_t product, std::optional<std::string> serial,
                            std::optional<std::string> name, bool keyboard) {
    platform::HidDeviceInfo info;
    info.path = "/dev/hidraw-" + std::to_string(vendor) + "-" + std::to_string(product);
    info.vendor_id = vendor;
    info.product_id = product;
    info.serial_number = std::move(serial);
    info.product = std::move(name);
    info.usage_page = keyboard ? 1 : 0x0C;
    info.usage = keyboard ? 6 : 1;
    return info;
}

TEST(HidId, WritesVendorAndProductInHexAndTheSerialAsReported) {
    EXPECT_EQ(hid_id(0x1a2b, 0x0003, std::nullopt), "hid:1a2b:0003:-");
    EXPECT_EQ(hid_id(0x1a2b, 0x0003, ""), "hid:1a2b:0003:");
    EXPECT_EQ(hid_id(0xFFFF, 0x0A00, "SN-7:x"), "hid:ffff:0a00:SN-7:x");

    auto info = hid(0x1a2b, 3, std::nullopt, "Scanner", true);
    EXPECT_TRUE(hid_id_matches(info, "hid:1a2b:0003:-"));
    EXPECT_FALSE(hid_id_matches(info, "hid:1A2B:0003:-"));
    EXPECT_FALSE(hid_id_matches(info, "hid:1a2b:0003:"));
}

TEST(DeviceNames, NeedAVisibleCharacter) {
    EXPECT_TRUE(has_visible_character("x"));
    EXPECT_TRUE(has_visible_character("  Scanner  "));
    EXPECT_FALSE(has_visible_character(""));
    EXPECT_FALSE(has_visible_character(" \t\r\n"));
    EXPECT_FALSE(has_visible_character("\xC2\xA0\xE3\x80\x80\xE2\x80\xAF"));  // no-break, ideographic spaces
    EXPECT_TRUE(has_visible_character("\xE2\x80\x8B"));  // zero width space is not white space

    platform::UsbSerialPortInfo port{"/dev/ttyUSB0", 0x1a86, 0x7523, "   ", std::nullopt, std::nullopt};
    EXPECT_EQ(serial_device_record(port).name, "/dev/ttyUSB0");
    port.product = "  CH340 serial  ";
    EXPECT_EQ(serial_device_record(port).name, "  CH340 serial  ");
    EXPECT_EQ(hid_device_record(hid(1, 2, std::nullopt, " ", true)).name, "Unnamed HID device");
    EXPECT_EQ(hid_device_record(hid(1, 2, std::nullopt, std::nullopt, true)).name, "Unnamed HID device");
}

TEST(DeviceRecords, AreWrittenWithTheirKeysInOrder) {
    platform::UsbSerialPortInfo port{"/dev/ttyACM0", 0x0c2e, 0x0b61, "Scanner \xFF", "Honey", std::nullopt};
    auto serial = to_json(serial_device_record(port));
    EXPECT_EQ(serial.dump(),
              R"({"id":"serial:/dev/ttyACM0","transport":"serial","vendorId":3118,"productId":2913,)"
              R"("name":"Scanner �","manufacturer":"Honey","serial":null,"isKeyboard":false,)"
              R"("likelyScanner":true,"needsPermission":false})");

    auto info = hid(0x05AC, 0x0250, "", "Apple Keyboard", true);
    info.manufacturer = "";
    EXPECT_EQ(to_json(hid_device_record(info)).dump(),
              R"({"id":"hid:05ac:0250:","transport":"hid","vendorId":1452,"productId":592,)"
              R"("name":"Apple Keyboard","manufacturer":"","serial":"","isKeyboard":true,)"
              R"("likelyScanner":false,"needsPermission":false})");
}

TEST(DeviceList, MergesInterfacesOfOneDeviceAndSortsLikelyScannersFirst) {
    std::vector<UsbScannerDevice> serial = {
        serial_device_record({"/dev/ttyUSB0", 0x1a86, 0x7523, "USB Serial", std::nullopt, std::nullopt})};
    auto list = device_list(serial, {
                                        hid(0x05AC, 0x0250, std::nullopt, "Apple Keyboard", true),
                                        hid(0x2222, 0x0001, "A", "Mouse", false),
                                        // a composite scanner: a nameless vendor interface, then the keyboard
                                        hid(0x1a2b, 0x0003, std::nullopt, std::nullopt, false),
                                        hid(0x1a2b, 0x0003, std::nullopt, "Scanner", true),
                                        hid(0x1a2b, 0x0003, std::nullopt, "Other name", false),
                                        hid(0x3333, 0x0001, "1", "Scanner", true),
                                        hid(0x4444, 0x0001, "1", "Scan", true),
                                    });
    std::vector<std::string> ids;
    for (const auto& device : list) ids.push_back(device.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"serial:/dev/ttyUSB0", "hid:4444:0001:1", "hid:1a2b:0003:-",
                                             "hid:3333:0001:1", "hid:05ac:0250:-", "hid:2222:0001:A"}));
    const auto& composite = list[2];
    EXPECT_EQ(composite.name, "Scanner");
    EXPECT_TRUE(composite.is_keyboard);
    EXPECT_TRUE(composite.likely_scanner);
    const auto& apple = list[4];
    EXPECT_TRUE(apple.is_keyboard);
    EXPECT_FALSE(apple.likely_scanner);

    EXPECT_EQ(first_likely_scanner(list)->id, "serial:/dev/ttyUSB0");
    EXPECT_EQ(first_likely_scanner({list.begin() + 1, list.end()})->id, "hid:4444:0001:1");
    EXPECT_EQ(first_likely_scanner({list.begin() + 4, list.end()}), nullptr);
    EXPECT_EQ(find_usb_device(list, "hid:2222:0001:A"), &list[5]);
    EXPECT_EQ(find_usb_device(list, "hid:2222:0001:a"), nullptr);
}

TEST(DeviceList, AMergedRecordKeepsTheFirstNameUnlessItWasUnnamed) {
    auto named =
        device_list({}, {hid(1, 1, std::nullopt, "First", false), hid(1, 1, std::nullopt, "Second", true)});
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].name, "First");
    EXPECT_TRUE(named[0].likely_scanner);
    auto unnamed =
        device_list({}, {hid(1, 1, std::nullopt, std::nullopt, true), hid(1, 1, std::nullopt, " ", false)});
    EXPECT_EQ(unnamed[0].name, "Unnamed HID device");
}

TEST(UsbScannerStatus, IsWrittenWithItsKeysInOrder) {
    EXPECT_EQ(to_json(idle_status(1700000000123)).dump(),
              R"({"state":"idle","deviceId":null,"deviceName":null,"exclusive":false,"baudRate":null,)"
              R"("error":null,"checkedAt":1700000000123})");
    UsbScannerStatus listening{
        UsbScannerState::listening, "serial:/dev/ttyUSB0", "USB Serial", true, 57600, std::nullopt, 5};
    EXPECT_EQ(
        to_json(listening).dump(),
        R"({"state":"listening","deviceId":"serial:/dev/ttyUSB0","deviceName":"USB Serial","exclusive":true,)"
        R"("baudRate":57600,"error":null,"checkedAt":5})");
}

TEST(HidOpenFailure, IsDeniedWhenTheSystemRefusesRights) {
    struct Case {
        const char* text;
        UsbScannerState state;
    };
    const Case cases[] = {
        {"Failed to open a device with path '/dev/hidraw0': Permission denied", UsbScannerState::denied},
        {"insufficient privileges", UsbScannerState::denied},
        {"Operation not permitted", UsbScannerState::denied},
        {"PERMISSION", UsbScannerState::denied},
        {"Failed to open a device with path '/dev/hidraw0': No such device", UsbScannerState::error},
        {"", UsbScannerState::error},
    };
    for (const auto& c : cases) {
        auto status = hid_open_failure_status("hid:1a2b:0003:-", c.text, 9);
        EXPECT_EQ(status.state, c.state) << c.text;
        EXPECT_EQ(status.device_id, "hid:1a2b:0003:-");
        EXPECT_EQ(status.device_name, std::nullopt);
        EXPECT_FALSE(status.exclusive);
        EXPECT_EQ(status.checked_at, 9u);
        if (c.state == UsbScannerState::denied)
            EXPECT_EQ(status.error,
                      std::string(c.text) +
                          " — grant Kelto Input Monitoring in System Settings › Privacy & Security, "
                          "then connect again.");
        else
            EXPECT_EQ(status.error, c.text);
    }
}

}  // namespace
}  // namespace kelto_lib::hardware::usb_scanner
