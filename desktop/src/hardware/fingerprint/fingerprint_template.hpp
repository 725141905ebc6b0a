#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/minutiae.hpp"

namespace kelto_lib::hardware::fingerprint {

/// The version that travels beside every template this program makes.
inline constexpr const char* template_version = "nbis-1";

/// One raw image from the reader: grey levels row by row from the top, each row left to right.
/// Only the first width × height bytes are the image; the buffer may be longer.
struct CapturedImage {
    std::span<const std::uint8_t> pixels;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

/// A minutia in NIST's XYT convention: origin at the bottom-left corner, theta in whole degrees
/// counter-clockwise from the x axis.
struct Minutia {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t theta = 0;

    bool operator==(const Minutia&) const = default;
};

/// The minutiae of one image, in the order the detector reported them.
using TemplateView = std::vector<Minutia>;

/// Theta for a detector direction in 11.25-degree units (0 to 31).
std::int32_t theta_degrees(int direction);
/// A detected minutia of an image `height` rows tall, in XYT terms.
Minutia to_xyt(const platform::DetectedMinutia& detected, std::uint64_t height);

/// The template text of `views` (at least one, none empty): the view count, then per view its
/// minutia count and each minutia's x, y and theta, all 32-bit little-endian, in Base64.
std::string encode_template(std::span<const TemplateView> views);

/// The template of `images`: one view per image that yields minutiae, in order. Too large, too
/// small or short-buffered images and images without minutiae are skipped; nothing when no
/// image gives a view.
std::optional<std::string> build_template(std::span<const CapturedImage> images);

}  // namespace kelto_lib::hardware::fingerprint
