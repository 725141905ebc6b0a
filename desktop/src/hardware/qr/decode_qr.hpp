#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelto_lib::hardware {

/// The non-empty texts of the QR codes in an 8-bit grey image (one byte per pixel, row after
/// row), in the order the decoder found them. An image whose stated size is empty or does not
/// fit its bytes has none.
std::vector<std::string> decode_qr(std::uint32_t width, std::uint32_t height,
                                   std::span<const std::uint8_t> grey);

}  // namespace kelto_lib::hardware
