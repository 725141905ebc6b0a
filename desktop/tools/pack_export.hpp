#pragma once

#include <cstddef>
#include <filesystem>

#include "asset_pack.hpp"
#include "shell/result.hpp"

namespace kelto_pack {

struct ExportOptions {
    std::filesystem::path export_folder;
    std::filesystem::path output_folder;
    std::filesystem::path cache_folder;
    PackOptions pack;
};

struct PackReport {
    std::size_t files = 0;
    std::size_t compressed = 0;  // the rest came from the cache
    std::size_t outputs_written = 0;
};

/// Packs every file of the export folder into the table files of the output folder. A missing
/// or empty export folder is a failure: an executable without its interface is no build.
kelto_lib::Expected<PackReport> pack_export(const ExportOptions& options);

}  // namespace kelto_pack
