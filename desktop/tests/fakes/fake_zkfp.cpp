// A stand-in for the fingerprint reader's SDK: the seven functions the program calls, driven by
// the files of a folder (named by KELTO_FAKE_READER) so that tests, and the tool beside this
// file, can plug, unplug and press fingers on a reader that does not exist.
//
// Files it reads, each looked at again on every call:
//   readers           readers attached (default 1)
//   init              what ZKFPM_Init returns (default 0)
//   refuse-open       present: ZKFPM_OpenDevice returns null
//   size              "width height" reported by ZKFPM_GetCaptureParamsEx (default: the presets)
//   finger            a binary PGM image; present: a finger is on the reader
//   acquire-delay-ms  how long each ZKFPM_AcquireFingerprint takes (default 0); read again while
//                     it waits
// Files it writes:
//   calls             one line per call, by function name
//   violations        one line per use that breaks the SDK's rules; a test fails on any
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> folder() {
    const char* value = std::getenv("KELTO_FAKE_READER");
    if (!value || !*value) return std::nullopt;
    return fs::path(value);
}

std::optional<std::string> read_file(const char* name) {
    auto where = folder();
    if (!where) return std::nullopt;
    std::ifstream in(*where / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<long long> read_number(const char* name) {
    auto text = read_file(name);
    if (!text) return std::nullopt;
    try {
        return std::stoll(*text);
    } catch (...) {
        return std::nullopt;
    }
}

void append_line(const char* name, const std::string& line) {
    auto where = folder();
    if (!where) return;
    std::ofstream(*where / name, std::ios::app) << line << '\n';
}

struct Image {
    std::vector<std::uint8_t> pixels;
};

std::optional<Image> finger() {
    auto text = read_file("finger");
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string magic;
    long width = 0;
    long height = 0;
    int levels = 0;
    in >> magic >> width >> height >> levels;
    if (magic != "P5" || width <= 0 || height <= 0 || levels != 255) return std::nullopt;
    in.get();
    auto offset = static_cast<std::size_t>(in.tellg());
    auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (offset + size > text->size()) return std::nullopt;
    return Image{std::vector<std::uint8_t>(text->begin() + static_cast<long>(offset),
                                           text->begin() + static_cast<long>(offset + size))};
}

/// What the real SDK keeps: whether it is started and whether its one reader is open.
struct Session {
    std::mutex mutex;
    bool started = false;
    bool open = false;
};

Session session;
std::atomic<int> calls_inside{0};
int device_token = 0;

void violation(const std::string& text) {
    append_line("violations", text);
}

/// Logs one call and notices another one running at the same time.
class Call {
public:
    explicit Call(const char* name) : m_name(name) {
        if (calls_inside.fetch_add(1) != 0) violation(std::string(name) + " while another SDK call runs");
        std::lock_guard lock(session.mutex);
        append_line("calls", name);
    }
    ~Call() { calls_inside.fetch_sub(1); }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    /// The caller's handle must be the open reader's.
    bool check_handle(void* handle) const {
        if (handle == &device_token && session.open) return true;
        violation(std::string(m_name) + " on a handle that is not an open reader");
        return false;
    }

private:
    const char* m_name;
};

struct Unload {
    ~Unload() {
        if (session.started) violation("library released while the SDK is started");
    }
} unload;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int ZKFPM_Init() {
    Call call("ZKFPM_Init");
    std::lock_guard lock(session.mutex);
    if (session.started) violation("ZKFPM_Init while the SDK is already started");
    int result = static_cast<int>(read_number("init").value_or(0));
    if (result == 0) session.started = true;
    return result;
}

__attribute__((visibility("default"))) int ZKFPM_Terminate() {
    Call call("ZKFPM_Terminate");
    std::lock_guard lock(session.mutex);
    if (!session.started) violation("ZKFPM_Terminate without a started SDK");
    if (session.open) violation("ZKFPM_Terminate while a reader is open");
    session.started = false;
    session.open = false;
    return 0;
}

__attribute__((visibility("default"))) int ZKFPM_GetDeviceCount() {
    Call call("ZKFPM_GetDeviceCount");
    std::lock_guard lock(session.mutex);
    if (!session.started) violation("ZKFPM_GetDeviceCount without a started SDK");
    return static_cast<int>(read_number("readers").value_or(1));
}

__attribute__((visibility("default"))) void* ZKFPM_OpenDevice(int index) {
    Call call("ZKFPM_OpenDevice");
    std::lock_guard lock(session.mutex);
    if (!session.started) violation("ZKFPM_OpenDevice without a started SDK");
    if (session.open) violation("ZKFPM_OpenDevice while a reader is already open");
    if (index != 0) violation("ZKFPM_OpenDevice of a reader other than the first");
    if (index >= read_number("readers").value_or(1) || read_file("refuse-open")) return nullptr;
    session.open = true;
    return &device_token;
}

__attribute__((visibility("default"))) int ZKFPM_CloseDevice(void* handle) {
    Call call("ZKFPM_CloseDevice");
    std::lock_guard lock(session.mutex);
    if (!call.check_handle(handle)) return -1;
    session.open = false;
    return 0;
}

__attribute__((visibility("default"))) int ZKFPM_AcquireFingerprint(void* handle, unsigned char* image,
                                                                    unsigned int image_size,
                                                                    unsigned char* template_buffer,
                                                                    unsigned int* template_length) {
    Call call("ZKFPM_AcquireFingerprint");
    {
        std::lock_guard lock(session.mutex);
        if (!call.check_handle(handle)) return -1;
    }
    // The delay is read again while it runs, so a test can end a long capture by shortening it.
    auto began = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - began <
           std::chrono::milliseconds(read_number("acquire-delay-ms").value_or(0)))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!template_length || *template_length != 2048)
        violation("ZKFPM_AcquireFingerprint without a 2048-byte template");
    auto pressed = finger();
    if (!pressed) return -8;
    std::memcpy(image, pressed->pixels.data(), std::min<std::size_t>(image_size, pressed->pixels.size()));
    // The SDK's own template: the program must not depend on it, so it is only noise.
    std::memset(template_buffer, 0x5a, 512);
    *template_length = 512;
    return 0;
}

// Left out of the incomplete build, which stands for an SDK that lacks one of the seven.
#ifndef KELTO_FAKE_READER_INCOMPLETE
__attribute__((visibility("default"))) int ZKFPM_GetCaptureParamsEx(void* handle, int* width, int* height,
                                                                    int* dpi) {
    Call call("ZKFPM_GetCaptureParamsEx");
    std::lock_guard lock(session.mutex);
    if (!call.check_handle(handle)) return -1;
    if (*width != 300 || *height != 400 || *dpi != 500)
        violation("ZKFPM_GetCaptureParamsEx without its presets");
    if (auto size = read_file("size")) {
        std::istringstream in(*size);
        in >> *width >> *height;
    }
    return 0;
}
#endif

}  // extern "C"
