/*
 * Builds fake USB serial ports and HID scanners in a umockdev test bed by composing text records
 * that describe each device and its parents. Serial ports are then driven through the far end of
 * their line, HID devices through eight-byte reports written to theirs. hidapi also sends an ioctl
 * to a hidraw node, which a separate thread with its own GLib loop answers for as long as the bed
 * lives. A device's records must be added before its line is fetched or its ioctl handler
 * attached, because both look the node up.
 */
#include "fakes/fake_usb_devices.hpp"

#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <umockdev.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <stdexcept>

namespace kelto_test {

namespace {

// A boot keyboard, and a vendor-defined interface (usage page 0xFF00) such as scanners add.
constexpr std::string_view keyboard_descriptor =
    "05010906A101050719E029E715002501750195088102950175088101950575010508190129059102950175039101950675081500"
    "25"
    "650507190029658100C0";
constexpr std::string_view vendor_descriptor = "0600FF0901A10115002600FF750895088102C0";

// Always gives four digits, so 0x3 becomes 0003. The USB id attributes use lower case; the HID
// names and ids use upper case.
std::string hex4(std::uint16_t value, bool upper) {
    char text[8];
    std::snprintf(text, sizeof text, upper ? "%04X" : "%04x", value);
    return text;
}

/// Records in umockdev's text format: escapes what its attribute values cannot hold.
std::string attribute_line(std::string_view name, std::string_view value) {
    std::string line = "A: " + std::string(name) + "=";
    // A record is one line of text, so a raw line break in a value would end it early. The
    // three-line uevent value of a HID device depends on this.
    for (char c : value) {
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line + "\n";
}

std::string usb_device_record(const std::string& path, std::uint16_t vendor, std::uint16_t product,
                              const std::optional<std::string>& name, const std::optional<std::string>& maker,
                              const std::optional<std::string>& serial) {
    std::string record = "P: " + path + "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\n";
    record += attribute_line("idVendor", hex4(vendor, false));
    record += attribute_line("idProduct", hex4(product, false));
    // An absent value leaves the attribute out altogether, which is different from an attribute
    // that is present but empty.
    if (name) record += attribute_line("product", *name);
    if (maker) record += attribute_line("manufacturer", *maker);
    if (serial) record += attribute_line("serial", *serial);
    // The extra line break gives the blank line that closes this device's block, so callers can
    // append a child's "P:" record directly.
    return record + "\n";
}

// Data for answer_ioctl, which holds a raw pointer to it: it must stay at the same address while
// its ioctl object is in use.
struct HidHandler {
    int descriptor_size = 0;
};

/// hidapi asks a hidraw node for its descriptor size to be sure that it is one.
gboolean answer_ioctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer data) {
    auto* handler = static_cast<HidHandler*>(data);
    // FALSE leaves a request unhandled; only the descriptor size is answered here.
    if (umockdev_ioctl_client_get_request(client) != HIDIOCGRDESCSIZE) return FALSE;
    // The argument is a pointer in the calling program, so it is resolved to an int-sized buffer
    // first and the answer is written into that.
    UMockdevIoctlData* size =
        umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(int), nullptr);
    if (!size) return FALSE;
    std::memcpy(size->data, &handler->descriptor_size, sizeof(int));
    // Completes the ioctl with result 0 and errno 0, which the caller sees as success.
    umockdev_ioctl_client_complete(client, 0, 0);
    return TRUE;
}

/// Which key a scanner in keyboard mode presses for a character: usage and Shift.
std::optional<std::pair<std::uint8_t, bool>> key_for(char c) {
    // Letters have consecutive usages from 4, so 'c' is 4 + 2 = 6, and 'C' is the same key with
    // Shift.
    if (c >= 'a' && c <= 'z') return std::pair{static_cast<std::uint8_t>(4 + (c - 'a')), false};
    if (c >= 'A' && c <= 'Z') return std::pair{static_cast<std::uint8_t>(4 + (c - 'A')), true};
    // The digit 0 is not in this range: its usage, 39, follows that of 9, so it stands in the
    // table below.
    if (c >= '1' && c <= '9') return std::pair{static_cast<std::uint8_t>(30 + (c - '1')), false};
    constexpr std::string_view plain = "0 -=[]\\;'`,./";
    // Parallel to the string above: the key for a character is at the same index, as with ';' at
    // index 7, usage 51. Both must change together, and so must the shifted pair.
    constexpr std::uint8_t plain_keys[] = {39, 44, 45, 46, 47, 48, 49, 51, 52, 53, 54, 55, 56};
    constexpr std::string_view shifted = ")_+{}|:\"~<>?!@#$%^&*(";
    constexpr std::uint8_t shifted_keys[] = {39, 45, 46, 47, 48, 49, 51, 52, 53, 54, 55,
                                             56, 30, 31, 32, 33, 34, 35, 36, 37, 38};
    if (auto at = plain.find(c); at != std::string_view::npos) return std::pair{plain_keys[at], false};
    if (auto at = shifted.find(c); at != std::string_view::npos) return std::pair{shifted_keys[at], true};
    // Whatever is in neither table, such as a tab, a line break or a non-ASCII byte, has no key,
    // and type() turns that into an exception.
    return std::nullopt;
}

}  // namespace

// Everything the test bed owns. The ioctl thread keeps a plain pointer to it, so it must outlive
// that thread.
struct UsbTestBed::Bed {
    UMockdevTestbed* testbed = nullptr;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    std::thread ioctl_thread;
    std::vector<std::unique_ptr<HidHandler>> handlers;
    // Touched only on the ioctl thread, which also creates and releases the objects.
    std::vector<UMockdevIoctlBase*> ioctl_objects;
    // Shared by serial ports and HID devices and never reused, so no two devices get the same
    // number.
    int next_device = 1;

    /// Runs `job` on the thread that answers the devices' ioctls and waits for it.
    void on_ioctl_thread(std::function<void()> job) {
        std::promise<void> done;
        // The job and the promise stay on the caller's stack; only pointers cross over, which
        // works because the caller waits below. The job must not throw, as the exception would
        // have to pass through GLib's C code.
        auto call = std::make_pair(&job, &done);
        g_main_context_invoke(
            context,
            [](gpointer data) -> gboolean {
                auto* pair = static_cast<decltype(call)*>(data);
                (*pair->first)();
                // Whatever the job wrote before this point is visible to the caller once its wait
                // returns.
                pair->second->set_value();
                return G_SOURCE_REMOVE;
            },
            &call);
        done.get_future().wait();
    }

    void add(const std::string& records) {
        GError* error = nullptr;
        if (!umockdev_testbed_add_from_string(testbed, records.c_str(), &error)) {
            // The message is copied before the GError that owns it is freed.
            std::string text = error ? error->message : "invalid device records";
            g_clear_error(&error);
            throw std::runtime_error(text);
        }
    }
};

UsbTestBed::UsbTestBed() : m_bed(std::make_unique<Bed>()) {
    m_bed->testbed = umockdev_testbed_new();
    if (!preloaded()) {
        // A constructor that throws gets no destructor call, so the test bed is released here by
        // hand.
        g_object_unref(m_bed->testbed);
        throw std::runtime_error("fake USB devices need the umockdev preload: run under umockdev-wrapper");
    }
    m_bed->context = g_main_context_new();
    m_bed->loop = g_main_loop_new(m_bed->context, FALSE);
    m_bed->ioctl_thread = std::thread([bed = m_bed.get()] {
        // GLib code on this thread that attaches to the thread's default context now lands on the
        // loop run below.
        g_main_context_push_thread_default(bed->context);
        g_main_loop_run(bed->loop);
        g_main_context_pop_thread_default(bed->context);
    });
}

UsbTestBed::~UsbTestBed() {
    // The objects go first, on their own thread and while its loop still runs, so that no ioctl is
    // being answered during their release.
    m_bed->on_ioctl_thread([bed = m_bed.get()] {
        for (auto* object : bed->ioctl_objects) g_object_unref(object);
        bed->ioctl_objects.clear();
    });
    // The finished job above also proves that the loop is running. A quit sent before
    // g_main_loop_run had begun would be lost, and the join would never return.
    g_main_loop_quit(m_bed->loop);
    m_bed->ioctl_thread.join();
    g_object_unref(m_bed->testbed);
    g_main_loop_unref(m_bed->loop);
    g_main_context_unref(m_bed->context);
}

bool UsbTestBed::preloaded() {
    // True only once a test bed exists and the preload sees it.
    return umockdev_in_mock_environment();
}

std::string UsbTestBed::root_dir() const {
    gchar* root = umockdev_testbed_get_root_dir(m_bed->testbed);
    std::string dir = root;
    g_free(root);
    return dir;
}

SerialLine UsbTestBed::add_serial_port(const FakeSerialPortSetup& setup) {
    const std::string usb = "/devices/usb1/1-" + std::to_string(m_bed->next_device++);
    std::string records = usb_device_record(usb, setup.vendor_id, setup.product_id, setup.product,
                                            setup.manufacturer, setup.serial_number);
    // The interface repeats the device's last path part: the first device with ttyUSB0 gets
    // /devices/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0. Lying below the USB device is what links the
    // tty to its vendor, product and serial number.
    records += "P: " + usb + "/" + usb.substr(usb.rfind('/') + 1) + ":1.0/" + setup.tty + "/tty/" +
               setup.tty + "\nN: " + setup.tty + "\nE: SUBSYSTEM=tty\nE: DEVNAME=/dev/" + setup.tty +
               "\nA: dev=188:0\n";
    m_bed->add(records);
    return SerialLine::borrow(umockdev_testbed_get_dev_fd(m_bed->testbed, ("/dev/" + setup.tty).c_str()));
}

SerialLine UsbTestBed::replug_serial_port(const std::string& tty) {
    // umockdev 0.17 cannot add a device node again once it has made one (it keeps the old line
    // after removing the device), so the node is pointed at a pseudo-terminal of our own. The
    // bed's node is a link to its line, and the line's entry in the bed's map gives the node's
    // device number to whoever opens it.
    namespace fs = std::filesystem;
    const fs::path dev = fs::path(root_dir()) / "dev";
    std::error_code error;
    // The link's target is kept as text and reused below for the new line's map entry. A link that
    // cannot be read means that the bed has no such port.
    const auto number = fs::read_symlink(dev / ".node" / tty, error);
    if (error) throw std::invalid_argument("no serial port " + tty + " to plug back");
    auto line = SerialLine::open_pty();
    // Map entries are named after the line's path with underscores for slashes, so /dev/pts/5
    // becomes _dev_pts_5.
    std::string mapped = line.port_name();
    std::replace(mapped.begin(), mapped.end(), '/', '_');
    // create_symlink fails on an existing name, while remove accepts a missing one, so removing
    // first covers both cases.
    fs::remove(dev / tty);
    fs::create_symlink(line.port_name(), dev / tty);
    fs::remove(dev / ".ptymap" / mapped);
    fs::create_symlink(number, dev / ".ptymap" / mapped);
    return line;
}

FakeHidDevice UsbTestBed::add_hid_device(const FakeHidSetup& setup) {
    const int number = m_bed->next_device++;
    const std::string usb = "/devices/usb2/2-" + std::to_string(number);
    const std::string interface = usb + "/2-" + std::to_string(number) + ":1.0";
    // As device number 2, the default setup gives 0003:1A2B:0003.0002 here and
    // 0003:00001A2B:00000003 as its HID_ID.
    const std::string hid_name = "0003:" + hex4(setup.vendor_id, true) + ":" + hex4(setup.product_id, true) +
                                 "." + hex4(static_cast<std::uint16_t>(number), true);
    const std::string hid = interface + "/" + hid_name;
    const std::string hidraw = hid + "/hidraw/" + setup.hidraw;
    const std::string hid_id =
        "0003:0000" + hex4(setup.vendor_id, true) + ":0000" + hex4(setup.product_id, true);
    const auto descriptor = setup.keyboard ? keyboard_descriptor : vendor_descriptor;

    std::optional<std::string> serial;
    // An empty serial number leaves the USB attribute out, while HID_UNIQ is still written below,
    // with an empty value.
    if (!setup.serial_number.empty()) serial = setup.serial_number;
    std::string records =
        usb_device_record(usb, setup.vendor_id, setup.product_id, setup.name, std::nullopt, serial);
    records += "P: " + interface + "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nA: bInterfaceNumber=00\n\n";
    records += "P: " + hid + "\nE: SUBSYSTEM=hid\nE: HID_ID=" + hid_id + "\nE: HID_NAME=" + setup.name +
               "\nE: HID_UNIQ=" + setup.serial_number + "\n";
    // The same three values again, this time as the content of the uevent attribute file rather
    // than as udev properties.
    records += attribute_line("uevent", "HID_ID=" + hid_id + "\nHID_NAME=" + setup.name +
                                            "\nHID_UNIQ=" + setup.serial_number + "\n");
    records += "H: report_descriptor=" + std::string(descriptor) + "\n\n";
    records += "P: " + hidraw + "\nN: " + setup.hidraw + "\nE: SUBSYSTEM=hidraw\nE: DEVNAME=/dev/" +
               setup.hidraw + "\nA: dev=247:" + std::to_string(number) + "\n";
    m_bed->add(records);
    // hidapi reads the descriptor through the hidraw node's link to its HID device.
    umockdev_testbed_set_attribute_link(m_bed->testbed, ("/sys" + hidraw).c_str(), "device", "../..");

    // The descriptor is kept as hex text, two digits to a byte: the vendor one has 38 digits, so
    // 19 bytes are reported.
    auto handler = std::make_unique<HidHandler>(HidHandler{static_cast<int>(descriptor.size() / 2)});
    const std::string node = "/dev/" + setup.hidraw;
    // The job only records its outcome; the exception is thrown later, on the caller's own thread.
    bool attached = false;
    m_bed->on_ioctl_thread([&] {
        UMockdevIoctlBase* object = umockdev_ioctl_base_new();
        g_signal_connect(object, "handle-ioctl", G_CALLBACK(answer_ioctl), handler.get());
        attached = umockdev_testbed_attach_ioctl(m_bed->testbed, node.c_str(), object, nullptr);
        m_bed->ioctl_objects.push_back(object);
    });
    if (!attached) throw std::runtime_error("cannot answer the ioctls of " + node);
    // Moving the unique_ptr leaves the handler where it is, so the pointer given to the signal
    // stays valid, also when the vector grows.
    m_bed->handlers.push_back(std::move(handler));
    return FakeHidDevice(SerialLine::borrow(umockdev_testbed_get_dev_fd(m_bed->testbed, node.c_str())));
}

FakeHidDevice::FakeHidDevice(SerialLine line) : m_line(std::move(line)) {}

void FakeHidDevice::lock_node(bool locked) {
    // The node is a link to the pseudo-terminal, whose rights are the ones that count.
    if (::chmod(m_line.port_name().c_str(), locked ? 0000 : 0600) != 0)
        throw std::runtime_error("cannot change the rights of " + m_line.port_name());
}

void FakeHidDevice::send_report(const std::array<std::uint8_t, 8>& report) {
    // A pseudo-terminal would merge reports that wait together into one read.
    m_line.wait_drained();
    // The length is passed explicitly because reports contain zero bytes, which would end a C
    // string.
    m_line.write(std::string_view(reinterpret_cast<const char*>(report.data()), report.size()));
    m_line.wait_drained();
}

void FakeHidDevice::type(std::string_view text, bool enter) {
    for (char c : text) {
        auto key = key_for(c);
        // The text is not checked beforehand: the characters in front of an unknown one have
        // already been sent when this throws.
        if (!key) throw std::invalid_argument(std::string("no key types '") + c + "'");
        // The first byte holds the modifiers, 0x02 being left Shift, and the third the key: 'A' is
        // sent as 2, 0, 4 and five zeros.
        send_report({static_cast<std::uint8_t>(key->second ? 0x02 : 0x00), 0, key->first, 0, 0, 0, 0, 0});
        // An all-zero report releases the key. Without it, the second letter of "aa" would repeat
        // the same report and look like a key held down.
        send_report({});
    }
    if (enter) {
        send_report({0, 0, 40, 0, 0, 0, 0, 0});
        send_report({});
    }
}

}  // namespace kelto_test
