#include "support/ridge_image.hpp"

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kelto_test {

namespace {

constexpr double ridge_spacing = 9.0;

}  // namespace

GreyImage draw_ridges(std::uint32_t width, std::uint32_t height, double angle_degrees,
                      std::span<const Fork> forks, int sense) {
    using std::numbers::pi;
    const double angle = angle_degrees * pi / 180.0;
    // Across the ridges, in image terms (rows grow downwards).
    const double across_x = -std::sin(angle);
    const double across_row = -std::cos(angle);
    GreyImage image{width, height, std::vector<std::uint8_t>(std::size_t{width} * height)};
    for (std::uint32_t row = 0; row < height; ++row) {
        for (std::uint32_t x = 0; x < width; ++x) {
            double phase = 2 * pi / ridge_spacing * (x * across_x + row * across_row);
            // Winding the phase once around a point adds one ridge on one side of it: a fork.
            for (const auto& fork : forks)
                phase += sense * std::atan2(row - double(fork.row), x - double(fork.x));
            image.pixels[std::size_t{row} * width + x] =
                static_cast<std::uint8_t>(128 + 100 * std::cos(phase));
        }
    }
    return image;
}

std::vector<Fork> sample_forks() {
    return {{100, 120}, {200, 120}, {100, 280}, {200, 280}};
}

GreyImage blank_image(std::uint32_t width, std::uint32_t height) {
    return {width, height, std::vector<std::uint8_t>(std::size_t{width} * height, 128)};
}

void write_pgm(const std::filesystem::path& file, const GreyImage& image) {
    // Written whole under another name first, so that a reader never sees half an image.
    auto partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << "P5\n" << image.width << ' ' << image.height << "\n255\n";
        out.write(reinterpret_cast<const char*>(image.pixels.data()),
                  static_cast<std::streamsize>(image.pixels.size()));
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, file);
}

}  // namespace kelto_test
