#pragma once

#include <string>
#include <string_view>

#include "shell/result.hpp"

namespace kelto_lib {

/// Standard, padded Base64: how binary bodies travel in the page's JSON messages.
std::string base64_encode(std::string_view bytes);

/// Fails on anything but whole, padded groups of the standard alphabet.
Expected<std::string> base64_decode(std::string_view text);

}  // namespace kelto_lib
