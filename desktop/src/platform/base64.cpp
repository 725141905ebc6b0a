#include "platform/base64.hpp"

#include <openssl/evp.h>

#include <limits>
#include <stdexcept>

namespace kelto_lib::platform {

std::string base64_encode(std::span<const std::uint8_t> bytes) {
    // EVP_EncodeBlock counts in ints; no text this program encodes comes near that.
    if (bytes.size() > std::numeric_limits<int>::max() / 4 * 3) throw std::length_error("too long to encode");
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

}  // namespace kelto_lib::platform
