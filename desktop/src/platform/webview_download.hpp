#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kelto_lib::platform {

/// Reduces the name a page or server suggests for a download to a plain file name: no folders,
/// no control characters, not hidden, not empty, not too long for the file system.
std::string plain_file_name(std::string_view suggested);

/// `name` inside `folder`, or "stem (2).ext", "stem (3).ext" ... when it is taken.
std::filesystem::path free_path_in(const std::filesystem::path& folder, const std::string& name,
                                   const std::function<bool(const std::filesystem::path&)>& exists);

}  // namespace kelto_lib::platform
