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
/// Every page is checked on every answer, so this is the fast path: sixteen ASCII bytes at a time,
/// and each multi-byte form checked in place.
inline std::size_t first_invalid_utf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto size = text.size();
    auto continuation = [&](std::size_t at) { return (bytes[at] & 0xC0) == 0x80; };
    std::size_t at = 0;
    while (at < size) {
        if (at + 16 <= size) {
            std::uint64_t first;
            std::uint64_t second;
            std::memcpy(&first, bytes + at, 8);
            std::memcpy(&second, bytes + at + 8, 8);
            if (((first | second) & 0x8080808080808080ull) == 0) {
                at += 16;
                continue;
            }
        }
        const auto lead = bytes[at];
        if (lead < 0x80) {
            at += 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (at + 1 >= size || !continuation(at + 1)) return at;
            at += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            if (at + 2 >= size) return at;
            const auto second = bytes[at + 1];
            if (second < (lead == 0xE0 ? 0xA0 : 0x80) || second > (lead == 0xED ? 0x9F : 0xBF) ||
                !continuation(at + 2)) {
                return at;
            }
            at += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (at + 3 >= size) return at;
            const auto second = bytes[at + 1];
            if (second < (lead == 0xF0 ? 0x90 : 0x80) || second > (lead == 0xF4 ? 0x8F : 0xBF) ||
                !continuation(at + 2) || !continuation(at + 3)) {
                return at;
            }
            at += 4;
        } else {
            return at;
        }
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
