#include "support/ridge_image.hpp"

#include <cmath>
#include <fstream>
#include <iterator>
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
                phase += sense * fork.opens * std::atan2(row - double(fork.row), x - double(fork.x));
            image.pixels[std::size_t{row} * width + x] =
                static_cast<std::uint8_t>(128 + 100 * std::cos(phase));
        }
    }
    return image;
}

std::vector<Fork> sample_forks() {
    return {{100, 120}, {200, 120}, {100, 280}, {200, 280}};
}

DrawnFinger drawn_finger(unsigned number) {
    // A small linear congruential sequence seeded by the number: the same finger every time.
    std::uint32_t state = number * 2654435761u + 12345u;
    auto next = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    DrawnFinger finger;
    finger.angle_degrees = 15.0 + next(150);
    // A grid of 4 × 6 places 60 px apart, each moved by up to 10 px; sixteen of them fork.
    std::vector<Fork> places;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column)
            places.push_back({60 + column * 60 + static_cast<int>(next(21)) - 10,
                              60 + row * 56 + static_cast<int>(next(21)) - 10, next(2) == 0 ? 1 : -1});
    for (std::size_t index = places.size() - 1; index > 0; --index)
        std::swap(places[index], places[next(static_cast<std::uint32_t>(index + 1))]);
    places.resize(16);
    finger.forks = std::move(places);
    return finger;
}

Press nth_press(unsigned pressing) {
    // Within what a matcher must forgive: a few pixels and a few degrees.
    static constexpr double shifts[][3] = {{0, 0, 0},    {5, -4, 4}, {-6, 3, -3}, {3, 6, 6},
                                           {-4, -5, -5}, {7, 2, 2},  {-2, -7, -6}};
    const auto& shift = shifts[pressing % std::size(shifts)];
    Press press{shift[0], shift[1], shift[2], std::nullopt};
    if (pressing % 3 == 2) press.lost_fork = pressing % 16;
    return press;
}

Fork pressed_fork(const Fork& fork, const Press& press, std::uint32_t width, std::uint32_t height) {
    using std::numbers::pi;
    const double turn = press.turn_degrees * pi / 180.0;
    const double centre_x = width / 2.0;
    const double centre_row = height / 2.0;
    // Counter-clockwise with y up is clockwise in rows, which grow downwards.
    const double x = fork.x - centre_x;
    const double up = centre_row - fork.row;
    const double turned_x = x * std::cos(turn) - up * std::sin(turn);
    const double turned_up = x * std::sin(turn) + up * std::cos(turn);
    return {static_cast<int>(std::lround(centre_x + turned_x + press.dx)),
            static_cast<int>(std::lround(centre_row - turned_up + press.drow)), fork.opens};
}

GreyImage press_finger(const DrawnFinger& finger, const Press& press, std::uint32_t width,
                       std::uint32_t height) {
    std::vector<Fork> forks;
    for (std::size_t index = 0; index < finger.forks.size(); ++index)
        if (index != press.lost_fork)
            forks.push_back(pressed_fork(finger.forks[index], press, width, height));
    return draw_ridges(width, height, finger.angle_degrees + press.turn_degrees, forks);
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
