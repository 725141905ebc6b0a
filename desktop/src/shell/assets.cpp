/*
 * Answers the web view's requests from the brotli-compressed files of the table. A request URL
 * becomes a decoded path, the path becomes a series of candidate keys, and each key is looked up
 * through a perfect hash and decompressed until one hits. An HTML hit also has its nonce
 * placeholders replaced, and those nonces go with the page's hashes into its
 * Content-Security-Policy header, so body and header have to come from the same pass. The table is
 * only read, and no decompressed bytes are kept between requests.
 */
#include "shell/assets.hpp"

#include <brotli/decode.h>

#include <array>

#include "platform/os_random.hpp"
#include "shell/content_type.hpp"
#include "shell/utf8.hpp"

namespace kelto_lib::shell {

const AssetEntry* AssetTable::find(std::string_view key) const {
    // Without entries there is no slot to index.
    if (entries.empty()) return nullptr;
    const auto& entry = entries[perfect_hash_slot(entry_index, key, entries.size())];
    // A key outside the table is hashed to some slot too, so only this comparison tells a hit from
    // a miss.
    return entry.key == key ? &entry : nullptr;
}

std::optional<std::string> AssetTable::decompress(const AssetEntry& entry) const {
    // The offset is checked first so that the unsigned subtraction cannot wrap. With a blob of 100
    // bytes and an offset of 90, a compressed size of 20 exceeds the remaining 10 and is refused.
    if (entry.offset > blob.size() || entry.compressed_size > blob.size() - entry.offset) return std::nullopt;
    std::string bytes(entry.size, '\0');
    // In and out: the decoder reads the buffer's capacity here and leaves the number of bytes it
    // produced.
    std::size_t decoded_size = bytes.size();
    const auto result = BrotliDecoderDecompress(entry.compressed_size, blob.data() + entry.offset,
                                                &decoded_size, reinterpret_cast<std::uint8_t*>(bytes.data()));
    // A stream that ends early is refused as well, since the string would keep zero bytes at its
    // end.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != entry.size) return std::nullopt;
    return bytes;
}

std::optional<std::string> AssetTable::lookup(std::string_view key) const {
    const auto* entry = find(key);
    if (entry == nullptr) return std::nullopt;
    return decompress(*entry);
}

// The returned expressions are views into the table's data and must not outlive it.
std::vector<SourceHash> AssetTable::page_hashes(std::string_view key) const {
    std::vector<SourceHash> hashes;
    hashes.reserve(script_file_hashes.size());
    for (const auto source : script_file_hashes) hashes.push_back({SourceKind::script, source});
    if (pages.empty()) return hashes;
    const auto& page = pages[perfect_hash_slot(page_index, key, pages.size())];
    if (page.key != key) return hashes;
    // Relies on the table's builder: the run has to lie inside `page_hash_list`.
    const auto own = page_hash_list.subspan(page.first_hash, page.hash_count);
    hashes.insert(hashes.end(), own.begin(), own.end());
    return hashes;
}

namespace {

// -1 marks a character that is no hex digit, as 0 is a valid value.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// "%XX" becomes its byte; a "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%4" is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const auto high = hex_value(text[i + 1]);
            const auto low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%41" gives 4 * 16 + 1 = 65, the letter "A". The result is not scanned again:
                // "%2541" becomes "%41" and stays so.
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

/// The request URL's path as the missing-file answer shows it: no origin, query, fragment, or
/// leading and trailing "/"; "index.html" for the root.
std::string request_path(std::string_view url) {
    // Cut before decoding, so that an encoded "%3F" or "%23" remains part of the path.
    url = url.substr(0, url.find_first_of("?#"));
    std::string_view path;
    if (url.starts_with(asset_origin)) path = url.substr(asset_origin.size());
    if (path.ends_with('/')) path.remove_suffix(1);
    // The UTF-8 repair follows the decoding because escapes can yield arbitrary bytes.
    auto decoded = to_valid_utf8(percent_decode(path));
    if (decoded.empty()) return "index.html";
    if (decoded.front() == '/') decoded.erase(0, 1);
    return decoded;
}

/// "/" and the path's non-empty components joined with "/": ".." is a name like any other, so no
/// path reaches outside the table.
std::string key_of(std::string_view path) {
    std::string key;
    key.reserve(path.size() + 1);
    std::size_t start = 0;
    // Empty components are dropped, so "a//b/" gives "/a/b". Decoding has already happened, which
    // makes an encoded "%2F" a separator like a literal one.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            key += '/';
            key.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return key.empty() ? std::string("/") : key;
}

std::string fresh_nonce() {
    std::array<std::uint8_t, 8> bytes{};
    platform::fill_os_random(bytes);
    std::uint64_t value = 0;
    // Walking backwards makes the first byte the lowest: bytes 1 and 2 followed by zeros give 2 *
    // 256 + 1, the nonce "513".
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) value = (value << 8) | *byte;
    return std::to_string(value);
}

/// Gives every placeholder occurrence its own nonce, noting each in page order.
std::string replace_placeholders(std::string text, PageSources& sources) {
    // A view into `text`, which therefore must stay unchanged until the last piece is copied.
    const std::string_view page = text;
    auto found = page.find(nonce_placeholder_prefix);
    if (found == std::string_view::npos) return text;
    std::string replaced;
    replaced.reserve(text.size() + 64);
    std::size_t copied = 0;
    while (found != std::string_view::npos) {
        const auto rest = page.substr(found);
        std::string_view token;
        std::vector<std::string>* nonces = nullptr;
        if (rest.starts_with(style_nonce_placeholder)) {
            token = style_nonce_placeholder;
            nonces = &sources.style_nonces;
        } else if (rest.starts_with(script_nonce_placeholder)) {
            token = script_nonce_placeholder;
            nonces = &sources.script_nonces;
        }
        // The prefix alone is ordinary text. `copied` stays put, so the next append or the final
        // one carries it over.
        if (nonces == nullptr) {
            found = page.find(nonce_placeholder_prefix, found + 1);
            continue;
        }
        replaced.append(page.substr(copied, found - copied));
        nonces->push_back(fresh_nonce());
        replaced += nonces->back();
        // The search resumes behind the token in the original page, so inserted nonces are never
        // scanned.
        copied = found + token.size();
        found = page.find(nonce_placeholder_prefix, copied);
    }
    replaced.append(page.substr(copied));
    return replaced;
}

AssetResponse html_answer(const AssetTable& table, const ContentPolicy& policy, std::string_view key,
                          std::string_view content_type, std::string bytes) {
    PageSources sources;
    // Fills the nonces of `sources` as it rewrites the body, so it has to run before
    // `policy_header` reads them.
    auto body = replace_placeholders(to_valid_utf8(std::move(bytes)), sources);
    // Needs the key that matched in the table, not the requested path: "docs" may have hit
    // "/docs.html".
    const auto hashes = table.page_hashes(key);
    for (const auto& hash : hashes) {
        (hash.kind == SourceKind::script ? sources.script_hashes : sources.style_hashes)
            .push_back(hash.source);
    }
    return AssetResponse{200,
                         std::string(content_type),
                         {{"Access-Control-Allow-Origin", std::string(asset_origin)},
                          {"Content-Security-Policy", policy_header(policy, sources)}},
                         std::move(body)};
}

}  // namespace

AssetResponse serve_asset(const AssetTable& table, const ContentPolicy& policy,
                          std::string_view request_url) {
    const auto path = request_path(request_url);
    // The path, the path + ".html", the path + "/index.html", then "index.html": first hit wins.
    for (const char* suffix : {"", ".html", "/index.html", static_cast<const char*>(nullptr)}) {
        // For ".../docs/?x=1" the path is "docs" and the keys are "/docs", "/docs.html",
        // "/docs/index.html" and "/index.html". The last does not depend on the path, so an
        // unknown path gets the index page with status 200.
        const auto key = suffix != nullptr ? key_of(path + suffix) : std::string("/index.html");
        auto bytes = table.lookup(key);
        if (!bytes) continue;
        const auto content_type = asset_content_type(path, *bytes);
        if (key.ends_with(".html")) return html_answer(table, policy, key, content_type, std::move(*bytes));
        return AssetResponse{200,
                             std::string(content_type),
                             {{"Access-Control-Allow-Origin", std::string(asset_origin)}},
                             std::move(*bytes)};
    }
    // Reached only when "/index.html" itself is absent or does not decode.
    return AssetResponse{500,
                         "text/plain",
                         {{"Access-Control-Allow-Origin", std::string(asset_origin)}},
                         "asset not found: " + path};
}

}  // namespace kelto_lib::shell
