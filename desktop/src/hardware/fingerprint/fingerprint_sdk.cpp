#include "hardware/fingerprint/fingerprint_sdk.hpp"

#include <utility>

namespace kelto_lib::hardware::fingerprint {

namespace {

template <class Function>
bool look_up(const platform::SharedLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.symbol(name));
    return function != nullptr;
}

}  // namespace

Expected<FingerprintSdk> load_fingerprint_sdk(const std::string& library_file) {
    auto library = platform::SharedLibrary::open(library_file);
    if (!library) return fail("driver-missing");
    FingerprintSdk sdk{.library = std::move(*library)};
    bool complete = look_up(sdk.library, "ZKFPM_Init", sdk.init) &&
                    look_up(sdk.library, "ZKFPM_Terminate", sdk.terminate) &&
                    look_up(sdk.library, "ZKFPM_GetDeviceCount", sdk.get_device_count) &&
                    look_up(sdk.library, "ZKFPM_OpenDevice", sdk.open_device) &&
                    look_up(sdk.library, "ZKFPM_CloseDevice", sdk.close_device) &&
                    look_up(sdk.library, "ZKFPM_AcquireFingerprint", sdk.acquire_fingerprint) &&
                    look_up(sdk.library, "ZKFPM_GetCaptureParamsEx", sdk.get_capture_params);
    if (!complete) return fail("driver-missing");
    return sdk;
}

}  // namespace kelto_lib::hardware::fingerprint
