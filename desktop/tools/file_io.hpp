#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "shell/result.hpp"

namespace kelto_pack {

/// The whole file, or none when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

/// Writes the file under a temporary name beside it and renames it into place, so that an
/// interrupted build never leaves a cut-off file. Creates the folder if needed.
kelto_lib::Expected<kelto_lib::Done> replace_file(const std::filesystem::path& path,
                                                  const std::string& content);

/// Replaces the file only when its content differs, so that its time stamp, and everything the
/// build makes from it, stay as they are. True when it was written.
kelto_lib::Expected<bool> write_if_changed(const std::filesystem::path& path, const std::string& content);

}  // namespace kelto_pack
