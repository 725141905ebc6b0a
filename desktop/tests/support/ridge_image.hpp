#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace kelto_test {

/// An 8-bit grey image, rows from the top.
struct GreyImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

/// A point where one ridge splits in two, in image terms (row 0 is the top). `opens` (+1 or -1)
/// is the side the new ridge lies on, which turns the detector's direction by half a turn.
struct Fork {
    int x = 0;
    int row = 0;
    int opens = 1;
};

/// Parallel ridges about 9 pixels apart (a print at 500 pixels per inch) running at
/// `angle_degrees`, counter-clockwise from the x axis with y pointing up, and a ridge splitting
/// at each fork. With `sense` +1 the detector reads each fork's direction as the ridge angle,
/// with -1 as the opposite direction.
GreyImage draw_ridges(std::uint32_t width, std::uint32_t height, double angle_degrees,
                      std::span<const Fork> forks, int sense = 1);

/// Four forks well inside a 300 × 400 image, the reader's usual size.
std::vector<Fork> sample_forks();

/// One finger of a made-up person: the direction of its ridges and where they split.
struct DrawnFinger {
    double angle_degrees = 0;
    std::vector<Fork> forks;
};

/// Finger `number` (1 and up): each number a different finger, with sixteen forks spread over the
/// reader's 300 × 400 window, far enough apart for the detector to find each one.
DrawnFinger drawn_finger(unsigned number);

/// How a finger lies on the reader for one press: moved (`dx` to the right, `drow` down) and
/// turned counter-clockwise about the window's centre, perhaps with one fork out of sight.
struct Press {
    double dx = 0;
    double drow = 0;
    double turn_degrees = 0;
    std::optional<std::size_t> lost_fork;
};

/// The `pressing`-th press (0 and up) of any finger: never twice in quite the same place, as a
/// hand puts it down, and every third one with a fork missing.
Press nth_press(unsigned pressing);

/// Where the fork lies in the image of that press.
Fork pressed_fork(const Fork& fork, const Press& press, std::uint32_t width, std::uint32_t height);

/// The reader's image of `finger` put down as `press` says.
GreyImage press_finger(const DrawnFinger& finger, const Press& press, std::uint32_t width = 300,
                       std::uint32_t height = 400);

/// An even grey image: nothing for the detector to find.
GreyImage blank_image(std::uint32_t width, std::uint32_t height);

/// Binary PGM ("P5") files, the format the reader stand-in serves.
void write_pgm(const std::filesystem::path& file, const GreyImage& image);

}  // namespace kelto_test
