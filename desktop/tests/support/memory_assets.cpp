/*
 * Compresses source files with Brotli into a packed table, turning a packing error into an
 * exception, and presents the result as the table type the shell reads. The constructor takes
 * ownership of the packed data, copies its entries, pages and hashes into member vectors, and
 * assembles the table last, because the table refers to those vectors and to the blob.
 */
#include "support/memory_assets.hpp"

#include <stdexcept>

#include "compression_cache.hpp"

namespace kelto_test {

kelto_pack::PackedTable pack_in_memory(std::vector<kelto_pack::SourceFile> files,
                                       const kelto_pack::PackOptions& options) {
    auto packed = kelto_pack::pack_files(std::move(files), options, [](std::string_view bytes) {
        return kelto_lib::Expected<std::string>(kelto_pack::brotli_compress(bytes));
    });
    if (!packed) throw std::runtime_error(packed.error());
    return std::move(*packed);
}

MemoryAssets::MemoryAssets(kelto_pack::PackedTable packed) : m_packed(std::move(packed)) {
    for (const auto& entry : m_packed.entries) {
        m_entries.push_back({entry.key, entry.offset, entry.compressed_size, entry.size});
    }
    for (const auto& page : m_packed.pages) {
        // The start is the length of the flat hash list before this page's hashes join it: pages
        // with 2 and 3 hashes get (start 0, count 2) and (start 2, count 3).
        m_pages.push_back({page.key, static_cast<std::uint32_t>(m_page_hashes.size()),
                           static_cast<std::uint32_t>(page.hashes.size())});
        for (const auto& hash : page.hashes) m_page_hashes.push_back({hash.kind, hash.source});
    }
    for (const auto& hash : m_packed.script_file_hashes) m_script_file_hashes.emplace_back(hash);
    m_table = kelto_lib::shell::AssetTable{
        .blob = {reinterpret_cast<const std::uint8_t*>(m_packed.blob.data()), m_packed.blob.size()},
        .entry_index = {m_packed.entry_seed, m_packed.entry_displacements},
        .entries = m_entries,
        .page_index = {m_packed.page_seed, m_packed.page_displacements},
        .pages = m_pages,
        .page_hash_list = m_page_hashes,
        .script_file_hashes = m_script_file_hashes,
    };
}

}  // namespace kelto_test
