#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "shell/result.hpp"

namespace kelto_lib::platform {

/// A file written under a temporary name and moved to its real name only once it is whole, so a
/// reader never finds a cut-off file under the real name. An unfinished file is removed when the
/// writer goes away.
class FileWriter {
public:
    /// Creates a new owner-only file with a unique name starting with `prefix` inside `folder`.
    static Expected<FileWriter> create_temporary(const std::filesystem::path& folder,
                                                 const std::string& prefix);

    FileWriter(FileWriter&& other) noexcept;
    FileWriter& operator=(FileWriter&& other) noexcept;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    /// Writes all of `bytes`, retrying interrupted writes. Fails with the system's error text.
    Expected<Done> write(std::span<const std::uint8_t> bytes);

    /// Flushes the file to disk, gives it `mode` and renames it to `target`, replacing any file
    /// there. Fails with the system's error text; the temporary file is then removed.
    Expected<Done> finish(const std::filesystem::path& target, std::filesystem::perms mode);

    const std::filesystem::path& temporary_path() const { return m_path; }

private:
    FileWriter(int descriptor, std::filesystem::path path)
        : m_descriptor(descriptor), m_path(std::move(path)) {}
    void discard();

    int m_descriptor = -1;
    std::filesystem::path m_path;
};

}  // namespace kelto_lib::platform
