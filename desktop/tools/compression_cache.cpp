#include "compression_cache.hpp"

#include <brotli/encode.h>

#include <stdexcept>
#include <system_error>

#include "file_io.hpp"
#include "source_hash.hpp"

namespace kelto_pack {

namespace fs = std::filesystem;

std::string brotli_compress(std::string_view bytes) {
    std::string stream(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
    auto size = stream.size();
    if (stream.empty() || !BrotliEncoderCompress(BROTLI_MAX_QUALITY, 22, BROTLI_MODE_GENERIC, bytes.size(),
                                                 reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                                                 reinterpret_cast<std::uint8_t*>(stream.data()))) {
        throw std::runtime_error("brotli could not compress " + std::to_string(bytes.size()) + " bytes");
    }
    stream.resize(size);
    return stream;
}

// The settings are part of the folder name: entries made with other settings are never reused.
CompressionCache::CompressionCache(const fs::path& folder) : m_folder(folder / "brotli-q11-w22") {}

kelto_lib::Expected<std::string> CompressionCache::compress(std::string_view bytes) {
    const auto name = hex(sha256(bytes));
    {
        std::lock_guard lock(m_mutex);
        m_used.insert(name);
    }
    const auto path = m_folder / name;
    if (auto cached = read_file(path)) return std::move(*cached);
    auto stream = brotli_compress(bytes);
    ++m_compressed;
    if (auto written = replace_file(path, stream); !written) return written.failure();
    return stream;
}

void CompressionCache::prune() {
    std::error_code error;
    for (const auto& item : fs::directory_iterator(m_folder, error)) {
        std::lock_guard lock(m_mutex);
        if (!m_used.contains(item.path().filename().string())) fs::remove(item.path(), error);
    }
}

}  // namespace kelto_pack
