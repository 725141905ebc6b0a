#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/camera.hpp"

namespace kelto_lib::hardware::camera {

/// The position of the listed format closest to 1280 × 720 (by (width − 1280)² + (height − 720)²),
/// then closest to 30 frames per second, then listed first. Nothing for an empty list.
std::optional<std::size_t> choose_format(std::span<const platform::CameraFormat> formats);

}  // namespace kelto_lib::hardware::camera
