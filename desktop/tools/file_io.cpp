#include "file_io.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace kelto_pack {

namespace fs = std::filesystem;

std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0) return std::nullopt;
    content.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (!in) return std::nullopt;
    return content;
}

kelto_lib::Expected<kelto_lib::Done> replace_file(const fs::path& path, const std::string& content) {
    static std::atomic<unsigned> counter{0};
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error)
        return kelto_lib::fail("could not create " + path.parent_path().string() + ": " + error.message());
    auto temporary = path;
    temporary += ".tmp" + std::to_string(counter++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            const auto reason = std::strerror(errno);
            fs::remove(temporary, error);
            return kelto_lib::fail("could not write " + path.string() + ": " + reason);
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        const auto reason = error.message();
        fs::remove(temporary, error);
        return kelto_lib::fail("could not replace " + path.string() + ": " + reason);
    }
    return kelto_lib::Done{};
}

kelto_lib::Expected<bool> write_if_changed(const fs::path& path, const std::string& content) {
    if (auto existing = read_file(path); existing && *existing == content) return false;
    if (auto written = replace_file(path, content); !written) return written.failure();
    return true;
}

}  // namespace kelto_pack
