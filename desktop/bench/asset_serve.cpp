// Serving from the embedded table against brotli decoding of the same streams alone: the server's
// own work (lookup, repair check, nonces, policy) must stay a small part of each answer.

#include <benchmark/benchmark.h>
#include <brotli/decode.h>

#include "shell/assets.hpp"
#include "shell/deployment.hpp"

namespace {

using kelto_lib::shell::AssetEntry;
using kelto_lib::shell::embedded_assets;

std::vector<const AssetEntry*> entries_where(bool pages_only) {
    std::vector<const AssetEntry*> chosen;
    for (const auto& entry : embedded_assets().entries) {
        if (!pages_only || entry.key.ends_with(".html")) chosen.push_back(&entry);
    }
    return chosen;
}

/// The URL the web view asks for: pages by their folder, as the router links them.
std::string request_url(std::string_view key) {
    if (key.ends_with("/index.html")) key.remove_suffix(std::string_view("index.html").size());
    return std::string(kelto_lib::shell::asset_origin) + std::string(key);
}

void serve(benchmark::State& state, bool pages_only) {
    const auto& table = embedded_assets();
    const auto policy = kelto_lib::shell::content_policy(kelto_lib::compiled_deployment());
    std::vector<std::string> urls;
    std::int64_t bytes = 0;
    for (const auto* entry : entries_where(pages_only)) {
        urls.push_back(request_url(entry->key));
        bytes += static_cast<std::int64_t>(entry->size);
    }
    for (auto _ : state) {
        const std::string* failed = nullptr;
        for (const auto& url : urls) {
            auto response = kelto_lib::shell::serve_asset(table, policy, url);
            if (response.status != 200) failed = &url;
            benchmark::DoNotOptimize(response.body.data());
        }
        if (failed != nullptr) {
            state.SkipWithError(("not served: " + *failed).c_str());
            break;
        }
    }
    state.SetBytesProcessed(bytes * state.iterations());
}

void decode(benchmark::State& state, bool pages_only) {
    const auto& table = embedded_assets();
    const auto entries = entries_where(pages_only);
    std::int64_t bytes = 0;
    std::uint64_t compressed = 0;
    for (const auto* entry : entries) {
        bytes += static_cast<std::int64_t>(entry->size);
        compressed += entry->compressed_size;
    }
    // What these files weigh in the executable: the asset_table figure of every asset.
    state.counters["compressed_bytes"] = static_cast<double>(compressed);
    for (auto _ : state) {
        for (const auto* entry : entries) {
            std::string decoded(entry->size, '\0');
            auto size = decoded.size();
            BrotliDecoderDecompress(entry->compressed_size, table.blob.data() + entry->offset, &size,
                                    reinterpret_cast<std::uint8_t*>(decoded.data()));
            benchmark::DoNotOptimize(decoded.data());
        }
    }
    state.SetBytesProcessed(bytes * state.iterations());
}

void serve_every_asset(benchmark::State& state) {
    serve(state, false);
}
void decode_every_asset(benchmark::State& state) {
    decode(state, false);
}
void serve_pages(benchmark::State& state) {
    serve(state, true);
}
void decode_pages(benchmark::State& state) {
    decode(state, true);
}

BENCHMARK(serve_every_asset)->Unit(benchmark::kMillisecond);
BENCHMARK(decode_every_asset)->Unit(benchmark::kMillisecond);
BENCHMARK(serve_pages)->Unit(benchmark::kMillisecond);
BENCHMARK(decode_pages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
