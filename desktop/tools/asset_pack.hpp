#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "html_page.hpp"
#include "shell/assets.hpp"
#include "shell/result.hpp"

namespace kelto_pack {

struct SourceFile {
    /// "/" + the path inside the export, "/" between folders.
    std::string key;
    std::string bytes;
};

struct PackedEntry {
    std::string key;
    std::uint64_t offset = 0;
    std::uint64_t compressed_size = 0;
    std::uint64_t size = 0;
};

struct PackedHash {
    kelto_lib::shell::SourceKind kind = kelto_lib::shell::SourceKind::script;
    std::string source;
};

struct PackedPage {
    std::string key;
    std::vector<PackedHash> hashes;
};

/// Everything the asset table is made of, before it is written out as code and a blob.
struct PackedTable {
    std::string blob;
    std::uint64_t entry_seed = 0;
    std::vector<std::uint32_t> entry_displacements;
    std::vector<PackedEntry> entries;  // in slot order
    std::uint64_t page_seed = 0;
    std::vector<std::uint32_t> page_displacements;
    std::vector<PackedPage> pages;                // in slot order
    std::vector<std::string> script_file_hashes;  // in key order
};

/// Compresses one prepared file. Called from several threads at once.
using Compress = std::function<kelto_lib::Expected<std::string>(std::string_view bytes)>;

struct PackOptions {
    PageOptions page;
    /// Worker threads; 0 takes one per processor.
    unsigned jobs = 0;
};

bool is_html_page(std::string_view key);
bool is_script_file(std::string_view key);

/// Prepares every page, hashes every script, compresses every file in parallel and builds both
/// perfect-hash maps. Fails on a duplicate key, a key that is not UTF-8, or a page that already
/// holds the nonce placeholder text.
kelto_lib::Expected<PackedTable> pack_files(std::vector<SourceFile> files, const PackOptions& options,
                                            const Compress& compress);

}  // namespace kelto_pack
