#include "asset_pack.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <numeric>
#include <optional>
#include <thread>

#include "shell/perfect_hash.hpp"
#include "shell/utf8.hpp"
#include "source_hash.hpp"

namespace kelto_pack {
namespace {

struct PreparedFile {
    std::string stream;
    std::uint64_t size = 0;
    std::vector<std::string> inline_script_hashes;
    std::string script_file_hash;
    std::optional<std::string> failure;
};

PreparedFile prepare_file(const SourceFile& file, const PackOptions& options, const Compress& compress) {
    PreparedFile prepared;
    std::string prepared_page;
    std::string_view stored = file.bytes;
    if (is_html_page(file.key)) {
        if (file.bytes.find(kelto_lib::shell::nonce_placeholder_prefix) != std::string::npos) {
            prepared.failure = file.key + " already holds the nonce placeholder text";
            return prepared;
        }
        auto page = prepare_page(file.bytes, options.page);
        prepared_page = std::move(page.text);
        stored = prepared_page;
        prepared.inline_script_hashes = std::move(page.inline_script_hashes);
    } else if (is_script_file(file.key)) {
        prepared.script_file_hash = sha256_source(file.bytes);
    }
    prepared.size = stored.size();
    auto stream = compress(stored);
    if (!stream) {
        prepared.failure = stream.error();
        return prepared;
    }
    prepared.stream = std::move(*stream);
    return prepared;
}

/// Runs `work(i)` for every index of `order` on `jobs` threads, taking them in that order.
template <class Work>
void run_parallel(const std::vector<std::size_t>& order, unsigned jobs, Work work) {
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (auto i = next++; i < order.size(); i = next++) work(order[i]);
    };
    std::vector<std::thread> threads;
    const auto count = std::min<std::size_t>(jobs, order.size());
    for (std::size_t t = 1; t < count; ++t) threads.emplace_back(worker);
    worker();
    for (auto& thread : threads) thread.join();
}

}  // namespace

bool is_html_page(std::string_view key) {
    return key.ends_with(".html");
}

bool is_script_file(std::string_view key) {
    return key.ends_with(".js") || key.ends_with(".mjs");
}

kelto_lib::Expected<PackedTable> pack_files(std::vector<SourceFile> files, const PackOptions& options,
                                            const Compress& compress) {
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    std::vector<std::string_view> keys;
    for (const auto& file : files) {
        if (kelto_lib::shell::first_invalid_utf8(file.key) != std::string_view::npos) {
            return kelto_lib::fail("file name is not UTF-8: " + kelto_lib::shell::to_valid_utf8(file.key));
        }
        keys.push_back(file.key);
    }
    auto entry_hash = kelto_lib::shell::build_perfect_hash(keys);
    if (!entry_hash) return entry_hash.failure();

    std::vector<PreparedFile> prepared(files.size());
    // Largest files first, so that one big file does not finish alone at the end.
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return files[a].bytes.size() > files[b].bytes.size(); });
    const auto jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    run_parallel(order, jobs, [&](std::size_t i) {
        try {
            prepared[i] = prepare_file(files[i], options, compress);
        } catch (const std::exception& error) {
            prepared[i].failure = files[i].key + ": " + error.what();
        }
    });

    PackedTable table;
    table.entry_seed = entry_hash->seed;
    table.entry_displacements = entry_hash->displacements;
    table.entries.resize(files.size());
    std::vector<std::size_t> page_files;
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto& file = prepared[i];
        if (file.failure) return kelto_lib::fail(*file.failure);
        table.entries[entry_hash->slots[i]] =
            PackedEntry{files[i].key, table.blob.size(), file.stream.size(), file.size};
        table.blob += file.stream;
        if (is_html_page(files[i].key)) page_files.push_back(i);
        if (is_script_file(files[i].key))
            table.script_file_hashes.push_back(std::move(file.script_file_hash));
    }

    std::vector<std::string_view> page_keys;
    for (const auto i : page_files) page_keys.push_back(files[i].key);
    auto page_hash = kelto_lib::shell::build_perfect_hash(page_keys);
    if (!page_hash) return page_hash.failure();
    table.page_seed = page_hash->seed;
    table.page_displacements = page_hash->displacements;
    table.pages.resize(page_files.size());
    for (std::size_t p = 0; p < page_files.size(); ++p) {
        auto& page = table.pages[page_hash->slots[p]];
        page.key = files[page_files[p]].key;
        for (auto& source : prepared[page_files[p]].inline_script_hashes) {
            page.hashes.push_back({kelto_lib::shell::SourceKind::script, std::move(source)});
        }
    }
    return table;
}

}  // namespace kelto_pack
