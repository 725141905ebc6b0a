#include "platform/hid_device.hpp"

#include <hidapi.h>
#include <locale.h>

#include <cwchar>
#include <mutex>

namespace kelto_lib::platform {

namespace {

/// hidapi keeps one global error text that it frees and replaces without a lock, so two
/// threads failing at once free it twice. Every call that can touch it holds this mutex.
std::mutex& hidapi_mutex() {
    static std::mutex mutex;
    return mutex;
}

/// hidapi turns the system's UTF-8 texts into wide ones through the current locale, and
/// loses every non-ASCII character under "C". The calling thread uses UTF-8 while it is in
/// hidapi; the process-wide locale is never touched.
class Utf8Locale {
public:
    Utf8Locale() {
        static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (utf8) m_previous = ::uselocale(utf8);
    }
    ~Utf8Locale() {
        if (m_previous) ::uselocale(m_previous);
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t m_previous = nullptr;
};

void append_utf8(std::string& text, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// wchar_t holds one UTF-32 code point on Linux.
std::string to_utf8(const wchar_t* wide) {
    std::string text;
    for (; *wide; ++wide) append_utf8(text, static_cast<char32_t>(*wide));
    return text;
}

std::optional<std::string> optional_utf8(const wchar_t* wide) {
    if (!wide) return std::nullopt;
    return to_utf8(wide);
}

/// hidapi's global error text; the caller holds the mutex.
std::string global_error() {
    const wchar_t* text = ::hid_error(nullptr);
    return text ? to_utf8(text) : std::string("hidapi failed");
}

}  // namespace

void HidDevice::Close::operator()(hid_device_* device) const {
    std::lock_guard lock(hidapi_mutex());
    ::hid_close(device);
}

Expected<std::vector<HidDeviceInfo>> enumerate_hid_devices() {
    std::lock_guard lock(hidapi_mutex());
    Utf8Locale utf8;
    if (::hid_init() != 0) return fail(global_error());
    std::vector<HidDeviceInfo> devices;
    hid_device_info* first = ::hid_enumerate(0, 0);
    for (const hid_device_info* info = first; info; info = info->next) {
        devices.push_back({info->path ? info->path : "", info->vendor_id, info->product_id,
                           optional_utf8(info->serial_number), optional_utf8(info->manufacturer_string),
                           optional_utf8(info->product_string), info->usage_page, info->usage});
    }
    ::hid_free_enumeration(first);
    // hidapi is not released with hid_exit: its state is process-wide and a listener may be
    // reading a device at this moment.
    return devices;
}

Expected<HidDevice> HidDevice::open(const std::string& path) {
    std::lock_guard lock(hidapi_mutex());
    Utf8Locale utf8;
    if (::hid_init() != 0) return fail(global_error());
    hid_device* device = ::hid_open_path(path.c_str());
    if (!device) return fail(global_error());
    return HidDevice(device);
}

HidRead HidDevice::read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    int count =
        ::hid_read_timeout(m_device.get(), buffer.data(), buffer.size(), static_cast<int>(timeout.count()));
    if (count < 0) {
        // The device's own error text: only this thread uses this device.
        const wchar_t* text = ::hid_error(m_device.get());
        return {HidRead::Outcome::failed, 0, text ? to_utf8(text) : std::string("read failed")};
    }
    if (count == 0) return {HidRead::Outcome::timed_out, 0, {}};
    return {HidRead::Outcome::report, static_cast<std::size_t>(count), {}};
}

}  // namespace kelto_lib::platform
