// Texts come back as UTF-8 rather than ZXing 1.4's wide strings.
#define ZX_USE_UTF8

#include "platform/qr_reader.hpp"

#include <ZXing/ReadBarcode.h>

namespace kelto_lib::platform {

std::vector<std::string> read_qr_codes(std::span<const std::uint8_t> grey, int width, int height) {
    // Asking for QR codes alone keeps a 720p frame to a few milliseconds instead of tens.
    const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode);
    std::vector<std::string> texts;
    for (const auto& result :
         ZXing::ReadBarcodes({grey.data(), width, height, ZXing::ImageFormat::Lum}, hints)) {
        if (result.isValid()) texts.push_back(result.text());
    }
    return texts;
}

}  // namespace kelto_lib::platform
