/*
 * Reads a JPEG frame's size and unpacks its pixels through one libjpeg-turbo handle, made in the
 * constructor and used by both calls. A caller takes the size from read_size, provides three bytes
 * per pixel and passes both to decode_rgb. A handle that could not be made shows as a failure of
 * each call, not of the constructor.
 */
#include "platform/jpeg_decoder.hpp"

#include <limits>
#include <string>

#include <turbojpeg.h>

namespace kelto_lib::platform {

struct JpegDecoder::Handle {
    tjhandle decoder = tjInitDecompress();
    ~Handle() {
        if (decoder) tjDestroy(decoder);
    }
};

JpegDecoder::JpegDecoder() : m_handle(std::make_unique<Handle>()) {}

// Defined here because the unique_ptr can only destroy Handle where that type is complete.
JpegDecoder::~JpegDecoder() = default;

namespace {

// libjpeg-turbo takes sizes as unsigned long, which holds any size_t on Linux.
static_assert(sizeof(unsigned long) >= sizeof(std::size_t));

std::string error_text(tjhandle decoder) {
    return std::string("the JPEG frame could not be read: ") + tjGetErrorStr2(decoder);
}

}  // namespace

Expected<JpegDecoder::Size> JpegDecoder::read_size(std::span<const std::uint8_t> jpeg) {
    if (!m_handle->decoder)
        return fail(std::string("libjpeg-turbo could not start: ") + tjGetErrorStr2(nullptr));
    if (jpeg.empty()) return fail("the JPEG frame is empty");
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (tjDecompressHeader3(m_handle->decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width,
                            &height, &subsampling, &colourspace) != 0)
        return fail(error_text(m_handle->decoder));
    if (width <= 0 || height <= 0) return fail("the JPEG frame has no pixels");
    return Size{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}

Expected<Done> JpegDecoder::decode_rgb(std::span<const std::uint8_t> jpeg, Size size,
                                       std::span<std::uint8_t> rgb) {
    if (!m_handle->decoder)
        return fail(std::string("libjpeg-turbo could not start: ") + tjGetErrorStr2(nullptr));
    // Counted in 64 bits, as 32 could wrap: 1280 × 720 × 3 asks for 2,764,800 bytes.
    const auto needed = std::uint64_t{size.width} * size.height * 3;
    // The row pitch must fit an int: 715,827,882 × 3 is 2,147,483,646, just under the limit.
    constexpr auto largest_side = static_cast<std::uint32_t>(std::numeric_limits<int>::max() / 3);
    if (jpeg.empty() || size.width == 0 || size.height == 0 || size.width > largest_side ||
        size.height > largest_side || rgb.size() < needed)
        return fail("the JPEG frame does not fit its picture");
    const int pitch = static_cast<int>(size.width * 3);
    // A nonzero result still counts as success when the code is TJERR_WARNING, as the decoder then
    // went on and filled the buffer as far as it could.
    if (tjDecompress2(m_handle->decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgb.data(),
                      static_cast<int>(size.width), pitch, static_cast<int>(size.height), TJPF_RGB, 0) != 0 &&
        tjGetErrorCode(m_handle->decoder) != TJERR_WARNING)
        return fail(error_text(m_handle->decoder));
    return Done{};
}

}  // namespace kelto_lib::platform
