// The asset packer: turns the web export into the files of the `kelto_assets` library.
//   pack_assets --export DIR --out DIR --cache DIR [--jobs N] [--script-nonces]

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "pack_export.hpp"

namespace {

// Returns 2, the exit status for a bad command line, so `return usage();` both prints the help and
// ends the program; a failed packing run exits with 1 instead.
int usage() {
    std::fputs("usage: pack_assets --export DIR --out DIR --cache DIR [--jobs N] [--script-nonces]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    kelto_pack::ExportOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Guards each `argv[++i]` below: a flag that needs a value but stands last, as in
        // `pack_assets --out`, matches no branch and ends in usage().
        const bool has_value = i + 1 < argc;
        if (flag == "--script-nonces") {
            options.pack.page.script_nonces = true;
        } else if (flag == "--export" && has_value) {
            options.export_folder = argv[++i];
        } else if (flag == "--out" && has_value) {
            options.output_folder = argv[++i];
        } else if (flag == "--cache" && has_value) {
            options.cache_folder = argv[++i];
        } else if (flag == "--jobs" && has_value) {
            try {
                // stoul throws on text such as "four" and on numbers too large for unsigned long;
                // the catch turns both into the usage message.
                options.pack.jobs = static_cast<unsigned>(std::stoul(argv[++i]));
            } catch (const std::exception&) {
                return usage();
            }
        } else {
            return usage();
        }
    }
    // The folders may come in any order but have no default, while --jobs and --script-nonces can
    // be left out.
    if (options.export_folder.empty() || options.output_folder.empty() || options.cache_folder.empty())
        return usage();

    try {
        const auto report = kelto_pack::pack_export(options);
        if (!report) {
            std::fprintf(stderr, "pack_assets: %s\n", report.error().c_str());
            return 1;
        }
        // The reused count is derived: 40 files with 3 compressed print as 37 reused.
        std::printf("pack_assets: %zu files, %zu compressed, %zu reused, %zu outputs rewritten\n",
                    report->files, report->compressed, report->files - report->compressed,
                    report->outputs_written);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pack_assets: %s\n", error.what());
        return 1;
    }
    return 0;
}
