#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Header-only so that the asset packer, which hashes page scripts as the web view will see them,
// repairs text exactly as the asset server does.
namespace kelto_lib::shell {

/// The length of the well-formed UTF-8 sequence at `at`, or 0 when the bytes there are not one.
/// In the second case `*skip` is the length of the maximal ill-formed subpart, which decoders
/// replace with one U+FFFD.
inline std::size_t utf8_sequence_length(std::string_view text, std::size_t at, std::size_t* skip) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    std::size_t needed = 0;
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        if (lead == 0xE0) lower = 0xA0;  // overlong
        if (lead == 0xED) upper = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        if (lead == 0xF0) lower = 0x90;  // overlong
        if (lead == 0xF4) upper = 0x8F;  // above U+10FFFF
    } else {
        *skip = 1;
        return 0;
    }
    std::size_t next = at + 1;
    for (std::size_t i = 0; i < needed; ++i, ++next) {
        if (next >= text.size()) {
            *skip = next - at;
            return 0;
        }
        const auto byte = static_cast<unsigned char>(text[next]);
        if (byte < lower || byte > upper) {
            *skip = next - at;
            return 0;
        }
        lower = 0x80;
        upper = 0xBF;
    }
    return needed + 1;
}

/// The offset of the first ill-formed UTF-8 byte, or npos when the whole text is well formed.
inline std::size_t first_invalid_utf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        // Pages are mostly ASCII: take eight bytes at a time while no high bit is set.
        while (at + 8 <= text.size()) {
            std::uint64_t block;
            std::memcpy(&block, text.data() + at, sizeof block);
            if (block & 0x8080808080808080ull) break;
            at += 8;
        }
        if (at >= text.size()) break;
        std::size_t skip = 0;
        const auto length = utf8_sequence_length(text, at, &skip);
        if (length == 0) return at;
        at += length;
    }
    return std::string_view::npos;
}

/// `text` with every ill-formed subpart replaced by U+FFFD; well-formed text comes back unchanged
/// without a copy.
inline std::string to_valid_utf8(std::string text) {
    auto at = first_invalid_utf8(text);
    if (at == std::string_view::npos) return text;
    std::string repaired(text, 0, at);
    repaired.reserve(text.size() + 16);
    while (at < text.size()) {
        std::size_t skip = 0;
        const auto length = utf8_sequence_length(text, at, &skip);
        if (length == 0) {
            repaired += "\xEF\xBF\xBD";
            at += skip;
        } else {
            repaired.append(text, at, length);
            at += length;
        }
    }
    return repaired;
}

}  // namespace kelto_lib::shell
