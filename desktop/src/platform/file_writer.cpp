#include "platform/file_writer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace kelto_lib::platform {

namespace {
Failure system_failure(int error) {
    return fail(std::strerror(error));
}
}  // namespace

Expected<FileWriter> FileWriter::create_temporary(const std::filesystem::path& folder,
                                                  const std::string& prefix) {
    std::string pattern = (folder / (prefix + "XXXXXX")).string();
    int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) return system_failure(errno);
    return FileWriter(descriptor, std::filesystem::path(pattern));
}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_path(std::move(other.m_path)) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
    if (this != &other) {
        discard();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

FileWriter::~FileWriter() {
    discard();
}

void FileWriter::discard() {
    if (m_descriptor < 0) return;
    ::close(m_descriptor);
    m_descriptor = -1;
    ::unlink(m_path.c_str());
}

Expected<Done> FileWriter::write(std::span<const std::uint8_t> bytes) {
    if (m_descriptor < 0) return fail("the file is already closed");
    while (!bytes.empty()) {
        ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return system_failure(errno);
        }
        if (written == 0) return fail("failed to write whole buffer");
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return Done{};
}

Expected<Done> FileWriter::finish(const std::filesystem::path& target, std::filesystem::perms mode) {
    if (m_descriptor < 0) return fail("the file is already closed");
    // Flushed before the rename, so that a crash never leaves an empty file under the real name.
    if (::fsync(m_descriptor) != 0 || ::fchmod(m_descriptor, static_cast<mode_t>(mode)) != 0) {
        int error = errno;
        discard();
        return system_failure(error);
    }
    int closed = ::close(m_descriptor);
    int close_error = errno;
    m_descriptor = -1;
    if (closed != 0 || ::rename(m_path.c_str(), target.c_str()) != 0) {
        int error = closed != 0 ? close_error : errno;
        ::unlink(m_path.c_str());
        return system_failure(error);
    }
    return Done{};
}

}  // namespace kelto_lib::platform
