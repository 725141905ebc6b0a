#pragma once

#include <chrono>
#include <string>

#include <asio/awaitable.hpp>

#include "shell/app.hpp"
#include "shell/json.hpp"
#include "shell/result.hpp"

namespace kelto_lib::updater {

/// Pause between starting the installer and ending the application.
inline constexpr std::chrono::milliseconds exit_delay{600};

/// Starts a completed download (an executable regular file directly inside "updates" in the
/// app's folder, links resolved) detached with the single argument "/UPDATE", then asks the app
/// to exit with code 0. Replies null.
asio::awaitable<Expected<Json>> update_install(shell::App app, std::string path);

}  // namespace kelto_lib::updater
