/*
 * Runs a downloaded installer and then ends the application. The path comes from the page, so it
 * is first resolved and compared with the updates folder; the resolved path, not the given one, is
 * what gets started.
 */
#include "updater/update_install.hpp"

#include <filesystem>
#include <system_error>

#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>

#include "platform/process.hpp"

namespace kelto_lib::updater {

namespace {

/// The real path of `path` when it is a download in `updates`; the page may name anything, and
/// only what this program downloaded may be run.
Expected<std::filesystem::path> completed_download(const std::filesystem::path& updates,
                                                   const std::filesystem::path& path) {
    std::error_code error;
    auto resolved = std::filesystem::canonical(path, error);
    if (error) return fail(error.message());
    auto folder = std::filesystem::canonical(updates, error);
    // Links and ".." are already resolved, so a link in updates that leads to /tmp/x has the
    // parent /tmp and is refused, as is a file in a subfolder.
    if (error || resolved.parent_path() != folder) return fail("it is not a download in the updates folder");
    if (!std::filesystem::is_regular_file(resolved, error)) return fail("it is not a regular file");
    return resolved;
}

}  // namespace

asio::awaitable<Expected<Json>> update_install(shell::App app, std::string path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
        co_return fail("the downloaded update is missing");

    auto installer = completed_download(app.data_dir() / "updates", path);
    if (!installer) co_return fail("could not start the installer: " + installer.error());
    if (auto started = platform::start_detached(*installer, {"/UPDATE"}); !started)
        co_return fail("could not start the installer: " + started.error());

    // Awaiting the timer leaves the worker thread free during the 600 ms pause.
    asio::steady_timer timer(app.executor(), exit_delay);
    co_await timer.async_wait(asio::use_awaitable);
    app.exit(0);
    co_return Json(nullptr);
}

}  // namespace kelto_lib::updater
