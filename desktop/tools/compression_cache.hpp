#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "shell/result.hpp"

namespace kelto_pack {

/// One brotli stream of `bytes`, at quality 11 with a 22-bit (4 MiB) window.
std::string brotli_compress(std::string_view bytes);

/// Compressed streams kept between builds, named by the SHA-256 of what was compressed, so that a
/// rebuild compresses only the files that changed. Safe to use from several threads.
class CompressionCache {
public:
    explicit CompressionCache(const std::filesystem::path& folder);

    kelto_lib::Expected<std::string> compress(std::string_view bytes);
    /// Removes every entry this run did not use, so the cache holds one export's worth.
    void prune();

    /// How many streams were made anew rather than read from the cache.
    std::size_t compressed() const { return m_compressed; }

private:
    std::filesystem::path m_folder;
    std::mutex m_mutex;
    std::set<std::string> m_used;
    std::atomic<std::size_t> m_compressed{0};
};

}  // namespace kelto_pack
