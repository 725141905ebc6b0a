#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "shell/result.hpp"

namespace kelto_lib::platform {

/// One minutia as the NIST detector reports it, in image terms.
struct DetectedMinutia {
    int x = 0;
    /// Row from the top of the image, 0-based.
    int row = 0;
    /// Direction in units of 11.25 degrees, 0 to 31.
    int direction = 0;
};

/// Finds the minutiae of an 8-bit grey image (rows from the top, `width` bytes each) with the NIST
/// detector that libfprint carries, in the order it reports them. `pixels` must hold at least
/// width × height bytes, and width × height must fit an int. Fails with the detector's text,
/// which includes an image with no minutiae at all.
Expected<std::vector<DetectedMinutia>> detect_minutiae(std::span<const std::uint8_t> pixels, int width,
                                                       int height);

}  // namespace kelto_lib::platform
