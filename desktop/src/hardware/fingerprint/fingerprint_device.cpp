#include "hardware/fingerprint/fingerprint_device.hpp"

#include <algorithm>
#include <mutex>
#include <utility>

namespace kelto_lib::hardware::fingerprint {

namespace {

/// What only the holder of the SDK mutex may touch.
struct SdkSession {
    std::mutex mutex;
    std::string library_file{default_sdk_library};
    std::uint64_t openings = 0;
};

SdkSession& sdk_session() {
    // Never destroyed, like the slot.
    static auto& session = *new SdkSession();
    return session;
}

/// Closes the reader held in `device`, leaving it empty. Called under the slot's lock.
void close_held(FingerprintDevice& device) {
    auto sdk = std::exchange(device.sdk, std::nullopt);
    if (!sdk) return;
    sdk->close_device(device.handle);
    sdk->terminate();
    device.handle = nullptr;
    // Leaving scope releases the library, still under the lock.
}

std::uint64_t at_least_one(std::int32_t reported) {
    return reported < 2 ? 1 : static_cast<std::uint64_t>(reported);
}

struct Opened {
    FingerprintStatus status;
    std::uint64_t opening = 0;
};

/// Steps 2 to 8 of an open, under the SDK mutex, with the slot empty.
Opened open_into_slot(SdkSession& session) {
    auto sdk = load_fingerprint_sdk(session.library_file);
    if (!sdk) return {failed_status(sdk.error(), unix_millis())};
    if (sdk->init() != 0) return {failed_status("start-failed", unix_millis())};
    std::int32_t count = sdk->get_device_count();
    if (count < 1) {
        sdk->terminate();
        return {disconnected_status(unix_millis())};
    }
    SdkHandle handle = sdk->open_device(0);
    if (!handle) {
        sdk->terminate();
        return {failed_status("open-failed", unix_millis())};
    }
    std::int32_t width = 300;
    std::int32_t height = 400;
    std::int32_t dpi = 500;
    sdk->get_capture_params(handle, &width, &height, &dpi);

    std::uint64_t opening = ++session.openings;
    auto stored = FINGERPRINT_DEVICE.with([&](FingerprintDevice& device) {
        close_held(device);
        device =
            FingerprintDevice{std::move(*sdk), handle, at_least_one(width), at_least_one(height), opening};
    });
    if (!stored) {
        // A slot that cannot be written cannot hold the reader: give it back.
        sdk->close_device(handle);
        sdk->terminate();
        return {failed_status("open-failed", unix_millis())};
    }
    return {ready_status(static_cast<std::uint32_t>(count), reader_name, unix_millis()), opening};
}

/// A probe's SDK session: Init, GetDeviceCount, Terminate, the library released at the end.
Expected<std::int32_t> count_readers(const std::string& library_file) {
    auto sdk = load_fingerprint_sdk(library_file);
    if (!sdk) return sdk.failure();
    if (sdk->init() != 0) return fail("start-failed");
    std::int32_t count = sdk->get_device_count();
    sdk->terminate();
    return count;
}

/// True when the slot holds a reader; a poisoned slot reads as holding none.
bool slot_holds_device() {
    auto held = FINGERPRINT_DEVICE.with([](FingerprintDevice& device) { return device.sdk.has_value(); });
    return held && *held;
}

}  // namespace

void use_fingerprint_sdk_library(std::string file) {
    auto& session = sdk_session();
    std::lock_guard lock(session.mutex);
    session.library_file = std::move(file);
}

bool fingerprint_busy() {
    return slot_holds_device() || WATCH_RUNNING.load();
}

FingerprintStatus probe_fingerprint() {
    auto& session = sdk_session();
    std::lock_guard lock(session.mutex);
    if (fingerprint_busy()) return busy_status(unix_millis());
    auto count = count_readers(session.library_file);
    if (!count) return failed_status(count.error(), unix_millis());
    if (*count < 1) return disconnected_status(unix_millis());
    return ready_status(static_cast<std::uint32_t>(*count), std::nullopt, unix_millis());
}

FingerprintStatus open_fingerprint_device() {
    auto& session = sdk_session();
    std::lock_guard lock(session.mutex);
    (void)FINGERPRINT_DEVICE.with(close_held);
    return open_into_slot(session).status;
}

std::optional<WatchOpening> open_free_fingerprint_device() {
    auto& session = sdk_session();
    std::lock_guard lock(session.mutex);
    if (WATCH_PAUSED.load() || slot_holds_device()) return std::nullopt;
    auto opened = open_into_slot(session);
    return WatchOpening{std::move(opened.status), opened.opening};
}

void close_fingerprint_device() {
    auto& session = sdk_session();
    std::lock_guard lock(session.mutex);
    (void)FINGERPRINT_DEVICE.with(close_held);
}

void close_fingerprint_device_opened_by(std::uint64_t opening) {
    auto& session = sdk_session();
    std::lock_guard lock(session.mutex);
    (void)FINGERPRINT_DEVICE.with([&](FingerprintDevice& device) {
        if (device.sdk && device.opening == opening) close_held(device);
    });
}

Expected<ImageSize> open_image_size() {
    auto size = FINGERPRINT_DEVICE.with([](FingerprintDevice& device) -> std::optional<ImageSize> {
        if (!device.sdk) return std::nullopt;
        return ImageSize{device.width, device.height};
    });
    if (!size) return fail("open-failed");
    if (!*size) return fail("not-open");
    return **size;
}

Expected<Acquisition> acquire_fingerprint(std::span<std::uint8_t> image,
                                          std::span<std::uint8_t, sdk_template_bytes> sdk_template,
                                          std::optional<std::uint64_t> opening) {
    auto& session = sdk_session();
    std::lock_guard lock(session.mutex);
    auto acquired = FINGERPRINT_DEVICE.with([&](FingerprintDevice& device) -> std::optional<Acquisition> {
        if (!device.sdk || (opening && device.opening != *opening)) return std::nullopt;
        auto template_length = static_cast<std::uint32_t>(sdk_template.size());
        std::int32_t result = device.sdk->acquire_fingerprint(device.handle, image.data(),
                                                              static_cast<std::uint32_t>(image.size()),
                                                              sdk_template.data(), &template_length);
        return Acquisition{result, {device.width, device.height}};
    });
    if (!acquired) return fail("open-failed");
    if (!*acquired) return fail("not-open");
    return **acquired;
}

std::size_t image_buffer_bytes(ImageSize size) {
    // Each side is at most 2^31 - 1, so the product fits 64 bits.
    std::uint64_t bytes = std::clamp(size.width * size.height, smallest_image_bytes, largest_image_bytes);
    return static_cast<std::size_t>(bytes);
}

}  // namespace kelto_lib::hardware::fingerprint
