// A USB scanner for journeys in the real window. Run under umockdev-wrapper:
//
//   umockdev-wrapper usb_scanner_fake serial|hid
//
// It prints "UMOCKDEV_DIR=<folder>" and "DEVICE_ID=<id>", then types every line of its standard
// input as one scan until the input ends: "unplug" pulls the plug, and "plug" puts a pulled serial
// scanner back in at the same device path. Start the program under test
// as `UMOCKDEV_DIR=<folder> umockdev-wrapper kelto-test` to let it see the scanner.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "fakes/fake_usb_devices.hpp"

int main(int argc, char** argv) {
    const std::string kind = argc == 2 ? argv[1] : "";
    if (kind != "serial" && kind != "hid") {
        std::cerr << "usage: usb_scanner_fake serial|hid\n";
        return 2;
    }
    try {
        kelto_test::UsbTestBed bed;
        std::optional<kelto_test::SerialLine> serial;
        std::optional<kelto_test::FakeHidDevice> hid;
        if (kind == "serial") {
            serial.emplace(bed.add_serial_port({}));
        } else {
            hid.emplace(bed.add_hid_device({}));
        }
        std::cout << "UMOCKDEV_DIR=" << bed.root_dir() << "\n"
                  << "DEVICE_ID=" << (serial ? "serial:/dev/ttyUSB0" : "hid:1a2b:0003:") << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line == "unplug") {
                if (serial) serial->unplug();
                if (hid) hid->unplug();
            } else if (line == "plug" && serial) {
                serial.emplace(bed.replug_serial_port("ttyUSB0"));
            } else if (serial) {
                serial->write(line + "\r\n");
            } else {
                hid->type(line);
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "usb_scanner_fake: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
