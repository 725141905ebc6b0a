#pragma once

#include <string>
#include <string_view>

#include "shell/deployment.hpp"

namespace kelto_lib::updater {

/// Where updates may come from.
struct UpdateSettings {
    std::string platform_domain;  // accepted exactly, and every subdomain of it
    std::string storage_host;     // accepted exactly
};

UpdateSettings update_settings(const Deployment& deployment);

/// True when `url` is https and its host is the platform's domain, a subdomain of it, or the
/// storage host. Byte for byte, case-sensitive.
bool is_trusted_update_url(std::string_view url, const UpdateSettings& settings);

/// The name under which the download of `url` is stored: its last path piece without the query,
/// or "kelto-update" when that is empty or could name something other than a plain file.
std::string update_file_name(std::string_view url);

}  // namespace kelto_lib::updater
