#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kelto_lib::platform {

/// Standard Base64 (A–Z, a–z, 0–9, "+", "/") with "=" padding, on one line.
std::string base64_encode(std::span<const std::uint8_t> bytes);

}  // namespace kelto_lib::platform
