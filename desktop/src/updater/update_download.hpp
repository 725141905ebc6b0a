#pragma once

#include <string>

#include <asio/awaitable.hpp>

#include "shell/app.hpp"
#include "shell/result.hpp"
#include "updater/update_url.hpp"

namespace kelto_lib::updater {

/// Downloads the installer at `url` into "updates" in the app's folder, broadcasting
/// "updater://progress" as it goes, and replies the file's full path. Every redirect must lead
/// to a trusted host too. The file appears under its name only once whole, and executable.
asio::awaitable<Expected<std::string>> update_download(shell::App app, std::string url,
                                                       const UpdateSettings& settings);

}  // namespace kelto_lib::updater
