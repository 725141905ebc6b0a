#include "hardware/qr/decode_qr.hpp"

#include <algorithm>
#include <limits>

#include "platform/qr_reader.hpp"

namespace kelto_lib::hardware {

std::vector<std::string> decode_qr(std::uint32_t width, std::uint32_t height,
                                   std::span<const std::uint8_t> grey) {
    constexpr auto largest_side = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    const auto pixels = std::uint64_t{width} * height;
    if (pixels == 0 || pixels > grey.size() || width > largest_side || height > largest_side) return {};
    auto texts =
        platform::read_qr_codes(grey.first(pixels), static_cast<int>(width), static_cast<int>(height));
    std::erase_if(texts, [](const std::string& text) { return text.empty(); });
    return texts;
}

}  // namespace kelto_lib::hardware
