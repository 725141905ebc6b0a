#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asset_pack.hpp"
#include "shell/assets.hpp"

namespace kelto_test {

/// Packs files in memory with the packer's own code, so tests serve what a build would embed.
kelto_pack::PackedTable pack_in_memory(std::vector<kelto_pack::SourceFile> files,
                                       const kelto_pack::PackOptions& options = {});

/// An asset table viewing a packed table held in memory. It points into itself: neither copied
/// nor moved.
class MemoryAssets {
public:
    explicit MemoryAssets(kelto_pack::PackedTable packed);
    MemoryAssets(const MemoryAssets&) = delete;
    MemoryAssets& operator=(const MemoryAssets&) = delete;

    const kelto_lib::shell::AssetTable& table() const { return m_table; }

private:
    kelto_pack::PackedTable m_packed;
    std::vector<kelto_lib::shell::AssetEntry> m_entries;
    std::vector<kelto_lib::shell::PageEntry> m_pages;
    std::vector<kelto_lib::shell::SourceHash> m_page_hashes;
    std::vector<std::string_view> m_script_file_hashes;
    kelto_lib::shell::AssetTable m_table;
};

}  // namespace kelto_test
