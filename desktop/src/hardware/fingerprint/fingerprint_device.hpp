#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "hardware/fingerprint/fingerprint_sdk.hpp"
#include "hardware/fingerprint/fingerprint_status.hpp"
#include "shell/guarded.hpp"

namespace kelto_lib::hardware::fingerprint {

/// The one open reader of the process.
struct FingerprintDevice {
    /// Present exactly while a reader is open; owns the loaded library.
    std::optional<FingerprintSdk> sdk;
    SdkHandle handle = nullptr;
    /// The image size the reader reported, each at least 1.
    std::uint64_t width = 1;
    std::uint64_t height = 1;
    /// Which open put the reader here: the watch closes and captures only on its own.
    std::uint64_t opening = 0;
};

/// The device slot. Every SDK call is also made under one SDK mutex, taken before this lock, so
/// that a probe's session never overlaps an open reader or another thread's open. The slot is
/// never destroyed: detached threads may still use it while the process exits.
inline Guarded<FingerprintDevice>& FINGERPRINT_DEVICE = *new Guarded<FingerprintDevice>();

/// The watch is wanted.
inline std::atomic<bool> WATCH_RUNNING{false};
/// The watch must leave the reader alone.
inline std::atomic<bool> WATCH_PAUSED{false};
/// The watch does not hold the reader (paused, waiting to retry, ended).
inline std::atomic<bool> WATCH_IDLE{true};

/// Points later loads of the SDK at `file`: a bare name follows the system's search order, a
/// path is loaded as it stands. The default is `default_sdk_library`.
void use_fingerprint_sdk_library(std::string file);

/// Whether a reader is attached and usable; never stores or broadcasts. A busy reader answers
/// `ready` without the SDK being touched.
FingerprintStatus probe_fingerprint();

/// True when the slot holds an open reader or the watch is wanted.
bool fingerprint_busy();

/// Closes any open reader, then opens the first reader into the slot.
FingerprintStatus open_fingerprint_device();

/// The watch's open: the reader is taken only while the slot is empty and the watch is not
/// paused, so that it never closes a reader someone else opened. Nothing when it may not take it.
struct WatchOpening {
    FingerprintStatus status;
    /// The opening number of the reader now in the slot, when `status` is ready.
    std::uint64_t opening = 0;
};
std::optional<WatchOpening> open_free_fingerprint_device();

/// Closes and empties the slot if it holds a reader.
void close_fingerprint_device();
/// Closes the slot's reader only if it is the one that `opening` put there.
void close_fingerprint_device_opened_by(std::uint64_t opening);

struct ImageSize {
    std::uint64_t width = 1;
    std::uint64_t height = 1;
};

/// The open reader's image size. Fails with "not-open" when the slot is empty, "open-failed"
/// when its lock was left unusable.
Expected<ImageSize> open_image_size();

/// The SDK's template buffer: filled by every capture and never read.
inline constexpr std::size_t sdk_template_bytes = 2048;

struct Acquisition {
    /// 0 when a finger image now fills the buffer.
    std::int32_t result = -1;
    ImageSize size;
};

/// One `ZKFPM_AcquireFingerprint` on the open reader, under the slot's lock. Given `opening`, only
/// on the reader that opening put there. Fails with "not-open" (no such reader) or "open-failed"
/// (the slot's lock was left unusable).
Expected<Acquisition> acquire_fingerprint(std::span<std::uint8_t> image,
                                          std::span<std::uint8_t, sdk_template_bytes> sdk_template,
                                          std::optional<std::uint64_t> opening = std::nullopt);

/// The bytes to offer the SDK for one image: width × height, at least 307200 (a 640 × 480
/// frame), and at most `largest_image_bytes`, so that an absurd size from the SDK costs no more
/// memory; such an image is then too short to be used.
inline constexpr std::uint64_t smallest_image_bytes = 307200;
inline constexpr std::uint64_t largest_image_bytes = 16u << 20;
std::size_t image_buffer_bytes(ImageSize size);

}  // namespace kelto_lib::hardware::fingerprint
