/*
 * Computes SHA-256 digests through OpenSSL and renders bytes as text, either as lowercase hex or
 * as a quoted policy source.
 */
#include "source_hash.hpp"

#include <openssl/evp.h>

#include <stdexcept>

namespace kelto_pack {

Digest sha256(std::string_view bytes) {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        throw std::runtime_error("SHA-256 failed");
    }
    return digest;
}

std::string hex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const auto byte : bytes) {
        // High half first, so 0xA7 becomes "a7" and 0x05 keeps its leading zero.
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::string sha256_source(std::string_view text) {
    const auto digest = sha256(text);
    // Base64 of 32 bytes is 44 characters; EVP_EncodeBlock adds the terminating NUL.
    std::array<unsigned char, 45> encoded{};
    // Ten full groups of three bytes give 40 characters, and the last two bytes give three more
    // and one "="; the explicit length 44 drops the NUL.
    EVP_EncodeBlock(encoded.data(), digest.data(), static_cast<int>(digest.size()));
    return "'sha256-" + std::string(reinterpret_cast<const char*>(encoded.data()), 44) + "'";
}

}  // namespace kelto_pack
