/*
 * Ranks each camera format by a pair of distances, picture size first and frame rate second, and
 * keeps the position of the smallest pair in one pass.
 */
#include "hardware/camera/format_choice.hpp"

#include <cstdint>
#include <limits>
#include <tuple>

namespace kelto_lib::hardware::camera {

namespace {

std::uint64_t distance(std::uint32_t value, std::uint32_t target) {
    // Subtracts the smaller from the larger, since an unsigned difference would wrap below zero.
    return value > target ? value - target : target - value;
}

/// Each square fits 64 bits; their sum saturates, which only ever ties absurd sizes.
std::uint64_t size_distance(const platform::CameraFormat& format) {
    // For example, 640 × 480 gives 409,600 + 57,600 = 467,200 and beats 1920 × 1080 at 539,200.
    const auto width = distance(format.width, 1280);
    const auto height = distance(format.height, 720);
    const auto sum = width * width;
    const auto more = height * height;
    return sum > std::numeric_limits<std::uint64_t>::max() - more ? std::numeric_limits<std::uint64_t>::max()
                                                                  : sum + more;
}

}  // namespace

std::optional<std::size_t> choose_format(std::span<const platform::CameraFormat> formats) {
    std::optional<std::size_t> best;
    std::tuple<std::uint64_t, std::uint64_t> best_key{};
    for (std::size_t position = 0; position < formats.size(); ++position) {
        // Tuples compare left to right, so the frame rate matters only between equal size
        // distances.
        std::tuple key{size_distance(formats[position]), distance(formats[position].frame_rate, 30)};
        // Strictly better only: among equals the first listed stays.
        if (!best || key < best_key) {
            best = position;
            best_key = key;
        }
    }
    return best;
}

}  // namespace kelto_lib::hardware::camera
