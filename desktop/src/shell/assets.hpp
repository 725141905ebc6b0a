#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http.hpp"
#include "shell/content_policy.hpp"
#include "shell/perfect_hash.hpp"

namespace kelto_lib::shell {

/// The pages' private origin: every answer allows it, and request URLs outside it find nothing.
inline constexpr std::string_view asset_origin = "kelto://localhost";

/// Written by the packer as the nonce of inline elements, replaced by a fresh nonce on every
/// answer. Both start with `nonce_placeholder_prefix`, which no page text contains; its rare first
/// character keeps the search for it at the speed of a byte scan.
inline constexpr std::string_view nonce_placeholder_prefix = "~kelto-nonce-";
inline constexpr std::string_view style_nonce_placeholder = "~kelto-nonce-style-4b7e19d2~";
inline constexpr std::string_view script_nonce_placeholder = "~kelto-nonce-script-4b7e19d2~";

enum class SourceKind : std::uint8_t { script, style };

/// A "'sha256-…'" source expression of an inline element of a page.
struct SourceHash {
    SourceKind kind = SourceKind::script;
    std::string_view source;
};

/// One file of the web export: its brotli stream in the blob and its size once decompressed.
struct AssetEntry {
    std::string_view key;
    std::uint64_t offset = 0;
    std::uint64_t compressed_size = 0;
    std::uint64_t size = 0;
};

/// The inline-element hashes of one HTML page, a run of `AssetTable::page_hash_list`.
struct PageEntry {
    std::string_view key;
    std::uint32_t first_hash = 0;
    std::uint32_t hash_count = 0;
};

/// A read-only view over the compressed files of the web export and the hash lists built with
/// them. The build generates one as constant data (`embedded_assets`); tests build one over memory.
struct AssetTable {
    std::span<const std::uint8_t> blob;
    PerfectHashIndex entry_index;
    /// In slot order of `entry_index`.
    std::span<const AssetEntry> entries;
    PerfectHashIndex page_index;
    /// In slot order of `page_index`.
    std::span<const PageEntry> pages;
    std::span<const SourceHash> page_hash_list;
    /// One per script file of the table.
    std::span<const std::string_view> script_file_hashes;

    const AssetEntry* find(std::string_view key) const;
    /// The file's bytes, decompressed anew on every call; a stream that does not decode counts as
    /// missing.
    std::optional<std::string> lookup(std::string_view key) const;
    std::optional<std::string> decompress(const AssetEntry& entry) const;
    /// The script-file hashes followed by the page's own; only the former for a key that is not a page.
    std::vector<SourceHash> page_hashes(std::string_view key) const;
};

/// The table packed from the web export at build time; defined by the `kelto_assets` library.
const AssetTable& embedded_assets();

struct AssetResponse {
    int status = 200;
    std::string content_type;
    platform::HttpHeaders headers;
    std::string body;
};

/// Answers one request of the web view to the private origin from the table. HTML pages get the
/// policy header with fresh nonces; a path that finds nothing is status 500 "asset not found: ".
AssetResponse serve_asset(const AssetTable& table, const ContentPolicy& policy, std::string_view request_url);

}  // namespace kelto_lib::shell
