#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelto_lib::platform {

/// The texts of the QR codes that ZXing finds in a grey image of `width` × `height` bytes, row
/// after row, in the order found. The caller makes sure that `grey` holds that many bytes.
std::vector<std::string> read_qr_codes(std::span<const std::uint8_t> grey, int width, int height);

}  // namespace kelto_lib::platform
