#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelto_pack {

using Digest = std::array<std::uint8_t, 32>;

Digest sha256(std::string_view bytes);
std::string hex(std::span<const std::uint8_t> bytes);

/// The content-security-policy source expression that admits a script or style with this text:
/// "'sha256-" + standard Base64 (padded) of its SHA-256 digest + "'".
std::string sha256_source(std::string_view text);

}  // namespace kelto_pack
