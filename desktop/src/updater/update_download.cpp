/*
 * Fetches an installer by following redirects by hand, so that the host of each hop is judged
 * before a request goes to it. The loop sends one request per hop; callbacks on the engine's
 * thread fill a shared Hop with the response head, a temporary file and a progress meter, and the
 * coroutine reads them after the transfer. A redirect starts the next round with a fresh Hop; a
 * successful body gets its final name.
 */
#include "updater/update_download.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "net/transfer.hpp"
#include "platform/file_writer.hpp"
#include "platform/http.hpp"
#include "shell/json.hpp"
#include "updater/update_progress.hpp"

namespace kelto_lib::updater {

namespace {

constexpr int max_redirects = 20;
constexpr const char* untrusted_host = "refusing to download an update from an untrusted host";
constexpr auto installer_mode = std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                std::filesystem::perms::others_exec;

bool is_success(long status) {
    return status >= 200 && status <= 299;
}

// A 3xx without a target, such as a 304, is not followed; is_success refuses it too, so it ends as
// an HTTP error.
bool is_redirect(const platform::HttpHead& head) {
    return head.status >= 300 && head.status <= 399 && !head.redirect_url.empty();
}

/// What one request's callbacks, on the engine's thread, leave for the coroutine to read once
/// the transfer has ended.
struct Hop {
    std::optional<platform::HttpHead> head;
    std::optional<platform::FileWriter> file;
    std::optional<ProgressMeter> meter;
    std::optional<std::string> local_failure;  // the file could not be created or written
};

// The handlers share ownership of the Hop with the coroutine, so it lives as long as either side
// still holds it.
net::TransferHandlers write_to_file(std::shared_ptr<Hop> hop, shell::App app, std::filesystem::path folder) {
    net::TransferHandlers handlers;
    handlers.on_head = [hop, folder](const platform::HttpHead& head) {
        hop->head = head;
        if (!is_success(head.status)) return;
        auto file = platform::FileWriter::create_temporary(folder, ".incomplete-");
        if (!file) {
            // This callback returns nothing and cannot stop the transfer; the missing file makes
            // on_data refuse the first chunk instead.
            hop->local_failure = file.error();
            return;
        }
        hop->file.emplace(std::move(*file));
        hop->meter.emplace(head.content_length);
    };
    // Redirect and error bodies are not wanted: refusing the first chunk ends the transfer.
    handlers.on_data = [hop, app](std::span<const std::uint8_t> bytes) {
        if (!hop->file) return false;
        if (auto written = hop->file->write(bytes); !written) {
            hop->local_failure = written.error();
            return false;
        }
        if (auto progress = hop->meter->add(bytes.size())) app.emit("updater://progress", to_json(*progress));
        return true;
    };
    return handlers;
}

/// The path as the page receives it: bytes that are not UTF-8 become U+FFFD.
std::string displayable(const std::string& text) {
    return Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
}

}  // namespace

asio::awaitable<Expected<std::string>> update_download(shell::App app, std::string url,
                                                       const UpdateSettings& settings) {
    if (!is_trusted_update_url(url, settings)) co_return fail(untrusted_host);
    // Taken from the first URL, before that is moved from, so redirects do not change the stored
    // name.
    const std::string name = update_file_name(url);
    if (app.data_dir().empty()) co_return fail("no cache directory: the application's folder is not known");

    const auto folder = app.data_dir() / "updates";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) co_return fail(error.message());
    const auto target = folder / name;
    std::filesystem::remove(target, error);  // usually there is none

    if (app.core().http == nullptr) co_return fail("download failed: no HTTP client is running");
    std::string current = std::move(url);
    for (int redirects = 0;; ++redirects) {
        auto hop = std::make_shared<Hop>();
        platform::HttpRequest request;
        request.url = current;
        auto outcome =
            co_await net::transfer(app.http(), std::move(request), write_to_file(hop, app, folder));

        // The order of these checks picks the message. A failed write and an unwanted 404 body
        // both make on_data end the transfer, so the transfer's own error would hide the cause. It
        // counts only when no head came or the status was a success.
        if (hop->local_failure) co_return fail(*hop->local_failure);
        if (!hop->head) co_return fail("download failed: " + outcome.error());
        const auto& head = *hop->head;
        if (is_redirect(head)) {
            // The counter is 0 for the first request, so 20 redirects are followed and a 21st
            // response that redirects again fails.
            if (redirects == max_redirects) co_return fail("download failed: too many redirects");
            if (!is_trusted_update_url(head.redirect_url, settings)) co_return fail(untrusted_host);
            current = head.redirect_url;
            continue;
        }
        if (!is_success(head.status))
            co_return fail("download failed: HTTP " + std::to_string(head.status) + " " +
                           platform::reason_phrase(head.status));
        if (!outcome) co_return fail("download interrupted: " + outcome.error());
        // File and meter are both set here: a success status without a local failure means that
        // on_head created them.
        if (auto finished = hop->file->finish(target, installer_mode); !finished)
            co_return fail(finished.error());
        app.emit("updater://progress", to_json(hop->meter->finish()));
        co_return displayable(target.string());
    }
}

}  // namespace kelto_lib::updater
