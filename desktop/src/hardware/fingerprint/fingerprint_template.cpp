#include "hardware/fingerprint/fingerprint_template.hpp"

#include <limits>

#include "shell/base64.hpp"

namespace kelto_lib::hardware::fingerprint {

namespace {

constexpr std::uint64_t largest_side = std::numeric_limits<std::int32_t>::max();
constexpr std::uint64_t smallest_side = 25;

void append_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

/// The view of one image, or nothing when the image cannot give one.
std::optional<TemplateView> view_of(const CapturedImage& image) {
    if (image.width > largest_side || image.height > largest_side ||
        image.width * image.height > largest_side)
        return std::nullopt;
    if (image.width < smallest_side || image.height < smallest_side) return std::nullopt;
    if (image.pixels.size() < image.width * image.height) return std::nullopt;
    // The detector's result does not depend on the resolution the reader claims: every reader
    // is treated as the 500 pixels per inch that the detector is tuned for.
    auto detected = platform::detect_minutiae(image.pixels.first(image.width * image.height),
                                              static_cast<int>(image.width), static_cast<int>(image.height));
    if (!detected || detected->empty()) return std::nullopt;
    TemplateView view;
    view.reserve(detected->size());
    for (const auto& minutia : *detected) view.push_back(to_xyt(minutia, image.height));
    return view;
}

}  // namespace

std::int32_t theta_degrees(int direction) {
    // direction × 11.25 = direction × 45 / 4, rounded half away from zero.
    int rounded = (direction * 45 + 2) / 4;
    return ((270 - rounded) % 360 + 360) % 360;
}

Minutia to_xyt(const platform::DetectedMinutia& detected, std::uint64_t height) {
    return {detected.x, static_cast<std::int32_t>(static_cast<std::int64_t>(height) - detected.row),
            theta_degrees(detected.direction)};
}

std::string encode_template(std::span<const TemplateView> views) {
    std::vector<std::uint8_t> bytes;
    append_u32(bytes, static_cast<std::uint32_t>(views.size()));
    for (const auto& view : views) {
        append_u32(bytes, static_cast<std::uint32_t>(view.size()));
        for (const auto& minutia : view) {
            append_u32(bytes, static_cast<std::uint32_t>(minutia.x));
            append_u32(bytes, static_cast<std::uint32_t>(minutia.y));
            append_u32(bytes, static_cast<std::uint32_t>(minutia.theta));
        }
    }
    return base64_encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> build_template(std::span<const CapturedImage> images) {
    std::vector<TemplateView> views;
    for (const auto& image : images)
        if (auto view = view_of(image)) views.push_back(std::move(*view));
    if (views.empty()) return std::nullopt;
    return encode_template(views);
}

}  // namespace kelto_lib::hardware::fingerprint
