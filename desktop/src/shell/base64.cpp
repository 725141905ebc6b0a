/*
 * Converts between bytes and Base64 with OpenSSL's block functions, adding the exact result
 * lengths and the stricter input checks.
 */
#include "shell/base64.hpp"

#include <openssl/evp.h>

#include <climits>

namespace kelto_lib {

std::string base64_encode(std::string_view bytes) {
    // Encoded in pieces: the library counts in int.
    constexpr std::size_t piece = 3 * (1 << 28);
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    // A piece is a multiple of 3 bytes, so only the last one can end in padding and the joined
    // text stays one valid encoding. Its 3 * 2^28 bytes become 2^30 characters, which still fit an
    // int. Empty input passes once and adds nothing.
    do {
        auto part = bytes.substr(0, piece);
        bytes.remove_prefix(part.size());
        // The extra byte holds the terminating NUL the encoder writes, which `length` leaves out.
        std::string encoded(4 * ((part.size() + 2) / 3) + 1, '\0');
        int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                     reinterpret_cast<const unsigned char*>(part.data()),
                                     static_cast<int>(part.size()));
        text.append(encoded.data(), static_cast<std::size_t>(length));
    } while (!bytes.empty());
    return text;
}

Expected<std::string> base64_decode(std::string_view text) {
    auto invalid = [] { return fail("not base64"); };
    if (text.size() % 4 != 0 || text.size() > INT_MAX) return invalid();
    // The decoder skips surrounding blanks, which a strict reading does not.
    if (!text.empty() && (text.front() <= ' ' || text.back() <= ' ')) return invalid();
    std::string bytes(text.size() / 4 * 3, '\0');
    int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) return invalid();
    // It also counts the padding as bytes.
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    // "YQ==" decodes to a length of 3, less 2 for the padding: the single byte "a".
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

}  // namespace kelto_lib
