#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace kelto_test {

/// An 8-bit grey image, rows from the top.
struct GreyImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

/// A point where one ridge splits in two, in image terms (row 0 is the top).
struct Fork {
    int x = 0;
    int row = 0;
};

/// Parallel ridges about 9 pixels apart (a print at 500 pixels per inch) running at
/// `angle_degrees`, counter-clockwise from the x axis with y pointing up, and a ridge splitting
/// at each fork. With `sense` +1 the detector reads each fork's direction as the ridge angle,
/// with -1 as the opposite direction.
GreyImage draw_ridges(std::uint32_t width, std::uint32_t height, double angle_degrees,
                      std::span<const Fork> forks, int sense = 1);

/// Four forks well inside a 300 × 400 image, the reader's usual size.
std::vector<Fork> sample_forks();

/// An even grey image: nothing for the detector to find.
GreyImage blank_image(std::uint32_t width, std::uint32_t height);

/// Binary PGM ("P5") files, the format the reader stand-in serves.
void write_pgm(const std::filesystem::path& file, const GreyImage& image);

}  // namespace kelto_test
