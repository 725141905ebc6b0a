/*
 * Picks the content type of an asset by trying a table of leading byte signatures first and a
 * table of file extensions second. Both tables are scanned in order and the first match wins. The
 * returned views point at string literals, so they stay valid for the whole run and callers need
 * not copy them.
 */
#include "shell/content_type.hpp"

#include <array>

namespace kelto_lib::shell {
namespace {

/// Bytes the file starts with and, for containers, a mark further in.
struct Signature {
    // An empty start matches any file, which leaves the decision to the mark. The sv literals
    // carry their length, so signatures with zero bytes are compared in full.
    std::string_view start;
    std::string_view type;
    std::size_t mark_offset = 0;
    std::string_view mark = {};
};

using namespace std::string_view_literals;

// The binary formats a web export carries.
constexpr std::array signatures{
    Signature{"\x89PNG\r\n\x1a\n"sv, "image/png"sv},
    Signature{"\xFF\xD8\xFF"sv, "image/jpeg"sv},
    Signature{"GIF87a"sv, "image/gif"sv},
    Signature{"GIF89a"sv, "image/gif"sv},
    Signature{"RIFF"sv, "image/webp"sv, 8, "WEBP"sv},
    Signature{"RIFF"sv, "audio/wav"sv, 8, "WAVE"sv},
    Signature{"\x00\x00\x01\x00"sv, "image/vnd.microsoft.icon"sv},
    Signature{"wOFF"sv, "font/woff"sv},
    Signature{"wOF2"sv, "font/woff2"sv},
    Signature{"\x00\x01\x00\x00\x00"sv, "font/ttf"sv},
    Signature{"OTTO"sv, "font/otf"sv},
    Signature{"%PDF-"sv, "application/pdf"sv},
    Signature{"PK\x03\x04"sv, "application/zip"sv},
    Signature{"\x1F\x8B\x08"sv, "application/gzip"sv},
    Signature{""sv, "video/mp4"sv, 4, "ftyp"sv},
    Signature{"\x1A\x45\xDF\xA3"sv, "video/webm"sv},
    Signature{"ID3"sv, "audio/mpeg"sv},
    Signature{"\xFF\xFB"sv, "audio/mpeg"sv},
    Signature{"\xFF\xF3"sv, "audio/mpeg"sv},
    Signature{"\xFF\xF2"sv, "audio/mpeg"sv},
};

bool matches(const Signature& signature, std::string_view bytes) {
    if (!bytes.starts_with(signature.start)) return false;
    // Without a mark the start alone decides.
    if (signature.mark.empty()) return true;
    // The length test must come first, since substr throws when the offset lies past the end. A
    // WEBP mark at offset 8 needs at least 12 bytes, so a file cut off after "RIFF" matches
    // neither RIFF entry.
    return bytes.size() >= signature.mark_offset + signature.mark.size() &&
           bytes.substr(signature.mark_offset, signature.mark.size()) == signature.mark;
}

std::string_view sniffed_type(std::string_view bytes) {
    for (const auto& signature : signatures) {
        if (matches(signature, bytes)) return signature.type;
    }
    // Empty means that nothing was recognised; the caller tests for it.
    return {};
}

struct Extension {
    std::string_view extension;
    std::string_view type;
};

// The comparison is exact and case-sensitive, so "CSS" does not match "css".
constexpr std::array extensions{
    Extension{"css", "text/css"},
    Extension{"less", "text/css"},
    Extension{"sass", "text/css"},
    Extension{"styl", "text/css"},
    Extension{"csv", "text/csv"},
    Extension{"html", "text/html"},
    Extension{"ico", "image/vnd.microsoft.icon"},
    Extension{"js", "text/javascript"},
    Extension{"mjs", "text/javascript"},
    Extension{"json", "application/json"},
    Extension{"jsonld", "application/ld+json"},
    Extension{"mp4", "video/mp4"},
    Extension{"rtf", "application/rtf"},
    Extension{"svg", "image/svg+xml"},
    Extension{"txt", "text/plain"},
    Extension{"bin", "application/octet-stream"},
};

}  // namespace

std::string_view asset_content_type(std::string_view request_path, std::string_view bytes) {
    // SVG is text and goes straight to its extension, whatever its first bytes look like.
    if (!request_path.ends_with(".svg")) {
        if (auto type = sniffed_type(bytes); !type.empty()) return type;
    }
    const auto dot = request_path.rfind('.');
    if (dot != std::string_view::npos) {
        // The text after the last dot may contain a slash: "/v1.2/page" yields "2/page", matches
        // no entry and ends as "text/html".
        const auto extension = request_path.substr(dot + 1);
        for (const auto& entry : extensions) {
            if (entry.extension == extension) return entry.type;
        }
    }
    return "text/html";
}

}  // namespace kelto_lib::shell
