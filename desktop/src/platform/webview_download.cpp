/*
 * Reduces a suggested download name to a plain one, then finds a path for it that is not taken.
 * Neither step touches the disk itself: the caller's `exists` answers whether a path is taken.
 */
#include "platform/webview_download.hpp"

namespace kelto_lib::platform {

namespace {

constexpr std::size_t longest_name = 200;  // bytes; leaves room for " (N)" under the usual 255

bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Cuts `text` to at most `size` bytes without splitting a UTF-8 sequence.
std::string cut(std::string text, std::size_t size) {
    // Past this line `text[size]` is a valid index. The loop then steps back to the start of a
    // character: "aé" has 3 bytes, so a cut at 2 moves to 1 and leaves "a".
    if (text.size() <= size) return text;
    while (size > 0 && is_continuation_byte(text[size])) --size;
    text.resize(size);
    return text;
}

}  // namespace

std::string plain_file_name(std::string_view suggested) {
    auto slash = suggested.find_last_of("/\\");
    if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
    std::string name;
    for (char c : suggested) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        name += c;
    }
    // Trimmed after the control characters are gone, so a dot behind one is caught too.
    // "../.profile" becomes "profile", and ".." becomes "download".
    auto first = name.find_first_not_of(" .");
    auto last = name.find_last_not_of(" .");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    if (name.empty()) return "download";
    if (name.size() <= longest_name) return name;
    auto dot = name.rfind('.');
    // An extension of up to 16 bytes, dot included, survives the cut: 300 bytes ending in ".pdf"
    // keep 196 of the stem plus these 4.
    std::string extension = dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : "";
    return cut(name.substr(0, name.size() - extension.size()), longest_name - extension.size()) + extension;
}

std::filesystem::path free_path_in(const std::filesystem::path& folder, const std::string& name,
                                   const std::function<bool(const std::filesystem::path&)>& exists) {
    auto candidate = folder / name;
    if (!exists(candidate)) return candidate;
    auto dot = name.rfind('.');
    // A leading dot starts no extension: ".env" gives ".env (2)", while "a.tar.gz" gives "a.tar
    // (2).gz".
    auto stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    auto extension = stem.size() == name.size() ? std::string() : name.substr(dot);
    for (unsigned number = 2;; ++number) {
        candidate = folder / (stem + " (" + std::to_string(number) + ")" + extension);
        if (!exists(candidate)) return candidate;
    }
}

}  // namespace kelto_lib::platform
