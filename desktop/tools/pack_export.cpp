/*
 * Reads the whole export folder into memory, packs it into one table and writes that table to the
 * output folder. Brotli work goes through a cache kept in its own folder, which pack_files reaches
 * only by the callback it is given. Each stage hands its failure straight back to the caller, so a
 * later stage runs only on the complete result of the one before.
 */
#include "pack_export.hpp"

#include <system_error>

#include "compression_cache.hpp"
#include "file_io.hpp"
#include "table_writer.hpp"

namespace kelto_pack {

namespace fs = std::filesystem;

namespace {

kelto_lib::Expected<std::vector<SourceFile>> read_export(const fs::path& folder) {
    std::vector<SourceFile> files;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, error);
    if (error) return kelto_lib::fail("cannot read " + folder.string() + ": " + error.message());
    for (; walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        if (error) return kelto_lib::fail("cannot read " + folder.string() + ": " + error.message());
        if (!walk->is_regular_file(error)) continue;
        auto bytes = read_file(walk->path());
        if (!bytes) return kelto_lib::fail("cannot read " + walk->path().string());
        // Keys are absolute, with forward slashes on every platform: js/app.js inside the folder
        // becomes "/js/app.js".
        std::string key = "/";
        key += walk->path().lexically_relative(folder).generic_string();
        files.push_back({std::move(key), std::move(*bytes)});
    }
    // A failed increment turns the iterator into the end iterator, which leaves the loop as if the
    // walk were complete; without this check a partial listing would be packed.
    if (error) return kelto_lib::fail("cannot read " + folder.string() + ": " + error.message());
    return files;
}

}  // namespace

kelto_lib::Expected<PackReport> pack_export(const ExportOptions& options) {
    std::error_code error;
    if (!fs::is_directory(options.export_folder, error)) {
        return kelto_lib::fail("the web export " + options.export_folder.string() +
                               " is missing: build the interface first (make web)");
    }
    auto files = read_export(options.export_folder);
    if (!files) return files.failure();
    if (files->empty()) {
        return kelto_lib::fail("the web export " + options.export_folder.string() +
                               " is empty: build the interface first (make web)");
    }
    PackReport report;
    report.files = files->size();

    CompressionCache cache(options.cache_folder);
    auto table = pack_files(std::move(*files), options.pack,
                            [&](std::string_view bytes) { return cache.compress(bytes); });
    if (!table) return table.failure();
    auto written = write_table(*table, options.output_folder);
    if (!written) return written.failure();
    // Pruning comes after the table is written, so a run that fails earlier returns without
    // pruning the cache.
    cache.prune();
    report.compressed = cache.compressed();
    report.outputs_written = *written;
    return report;
}

}  // namespace kelto_pack
