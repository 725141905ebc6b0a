#include "hardware/fingerprint/fingerprint_enrolment.hpp"

#include <chrono>
#include <thread>
#include <vector>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "hardware/fingerprint/fingerprint_template.hpp"

namespace kelto_lib::hardware::fingerprint {

namespace {

using std::chrono::steady_clock;

constexpr auto retry_pause = std::chrono::milliseconds(120);
// A finger held still is captured again after this.
constexpr auto capture_pause = std::chrono::milliseconds(600);

}  // namespace

Json to_json(const EnrolmentResult& result) {
    return Json{{"template", result.template_text}, {"version", template_version}, {"quality", nullptr}};
}

Json enrolment_progress(std::uint32_t captured) {
    return Json{
        {"captured", captured}, {"required", enrolment_captures}, {"quality", nullptr}, {"error", nullptr}};
}

Expected<EnrolmentResult> enrol_fingerprint(const shell::App& app, std::uint64_t timeout_seconds) {
    auto size = open_image_size();
    if (!size) return size.failure();

    auto now = steady_clock::now();
    auto room = std::chrono::duration_cast<std::chrono::seconds>(steady_clock::time_point::max() - now);
    if (timeout_seconds > static_cast<std::uint64_t>(room.count()))
        return fail("timeoutSeconds is too large to set a deadline");
    auto deadline = now + std::chrono::seconds(timeout_seconds);

    std::vector<std::uint8_t> sdk_template(sdk_template_bytes);
    std::vector<std::vector<std::uint8_t>> images;
    while (images.size() < enrolment_captures) {
        if (steady_clock::now() > deadline) return fail("timeout");
        std::vector<std::uint8_t> image(image_buffer_bytes(*size));
        auto acquired = acquire_fingerprint(image, std::span<std::uint8_t, sdk_template_bytes>(sdk_template));
        if (!acquired) return acquired.failure();
        if (acquired->result != 0) {
            std::this_thread::sleep_for(retry_pause);
            continue;
        }
        images.push_back(std::move(image));
        app.emit("hardware://fingerprint-progress",
                 enrolment_progress(static_cast<std::uint32_t>(images.size())));
        if (images.size() < enrolment_captures) std::this_thread::sleep_for(capture_pause);
    }

    std::vector<CapturedImage> captured;
    for (const auto& image : images) captured.push_back({image, size->width, size->height});
    auto template_text = build_template(captured);
    if (!template_text) return fail("captures-differ");
    return EnrolmentResult{std::move(*template_text)};
}

}  // namespace kelto_lib::hardware::fingerprint
