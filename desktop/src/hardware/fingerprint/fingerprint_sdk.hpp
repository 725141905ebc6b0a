#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/shared_library.hpp"
#include "shell/result.hpp"

namespace kelto_lib::hardware::fingerprint {

/// The reader SDK's device handle: opaque, null when no reader could be opened.
using SdkHandle = void*;

/// The seven entry points the program uses, as the SDK exports them.
using InitFunction = std::int32_t (*)();
using TerminateFunction = std::int32_t (*)();
using GetDeviceCountFunction = std::int32_t (*)();
using OpenDeviceFunction = SdkHandle (*)(std::int32_t index);
using CloseDeviceFunction = std::int32_t (*)(SdkHandle handle);
/// 0 when a finger image now fills `image`; the SDK's own template goes to `template_buffer`.
using AcquireFingerprintFunction = std::int32_t (*)(SdkHandle handle, std::uint8_t* image,
                                                    std::uint32_t image_size, std::uint8_t* template_buffer,
                                                    std::uint32_t* template_length);
using GetCaptureParamsExFunction = std::int32_t (*)(SdkHandle handle, std::int32_t* width,
                                                    std::int32_t* height, std::int32_t* dpi);

/// The loaded SDK. Holding it keeps the library loaded; destroying it releases the library.
struct FingerprintSdk {
    InitFunction init = nullptr;
    TerminateFunction terminate = nullptr;
    GetDeviceCountFunction get_device_count = nullptr;
    OpenDeviceFunction open_device = nullptr;
    CloseDeviceFunction close_device = nullptr;
    AcquireFingerprintFunction acquire_fingerprint = nullptr;
    GetCaptureParamsExFunction get_capture_params = nullptr;
    platform::SharedLibrary library;
};

/// The vendor's library, by bare name so that the system's search order finds it.
inline constexpr std::string_view default_sdk_library = "libzkfp.so";

/// Loads the SDK library and looks up its seven functions. A missing library or function fails
/// with "driver-missing" (the library is then released again).
Expected<FingerprintSdk> load_fingerprint_sdk(const std::string& library_file);

}  // namespace kelto_lib::hardware::fingerprint
