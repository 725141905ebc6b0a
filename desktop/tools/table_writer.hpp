#pragma once

#include <filesystem>

#include "asset_pack.hpp"
#include "shell/result.hpp"

namespace kelto_pack {

/// What the table is written as, in one folder: the blob of brotli streams, the assembler file
/// that brings it in with `.incbin`, and the C++ file with the constant maps and hash lists that
/// defines `embedded_assets()`.
inline constexpr const char* blob_file_name = "assets.bin";
inline constexpr const char* blob_assembly_file_name = "assets_blob.S";
inline constexpr const char* table_source_file_name = "assets_table.cpp";

std::string table_source(const PackedTable& table);
std::string blob_assembly(const PackedTable& table, const std::filesystem::path& blob_path);

/// Writes the three files, each only if its content changed; the number written.
kelto_lib::Expected<std::size_t> write_table(const PackedTable& table, const std::filesystem::path& folder);

}  // namespace kelto_pack
