// The download URL of an update, as the platform's version check hands it to the page, and the
// Location of each redirect on the way. Whatever the check accepts, the HTTP engine must connect
// to a trusted host, and the file must land inside the updates folder.

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http.hpp"
#include "shell/deployment.hpp"
#include "updater/update_url.hpp"

namespace {

using namespace kelto_lib;

struct UrlCleanup {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

/// The host the engine connects to for `url`, read the way it reads the URL it is given.
std::optional<std::string> engine_host(const std::string& url) {
    std::unique_ptr<CURLU, UrlCleanup> parsed(curl_url());
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    char* host = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return std::nullopt;
    std::string text(host);
    curl_free(host);
    return text;
}

void check(const std::string& url, const updater::UpdateSettings& settings) {
    const auto name = updater::update_file_name(url);
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos ||
        name.find('\0') != std::string::npos)
        std::abort();
    if (!updater::is_trusted_update_url(url, settings)) return;
    const auto host = engine_host(url);
    if (!host) return;  // the engine refuses it: nothing is fetched
    if (!updater::is_trusted_update_url("https://" + *host + "/", settings)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto settings = updater::update_settings(compiled_deployment());
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // "URL" or "URL\nLocation": a download, or a redirect from a trusted download.
    const auto split = input.find('\n');
    const std::string url(input.substr(0, split));
    check(url, settings);
    if (split == std::string_view::npos || !updater::is_trusted_update_url(url, settings)) return 0;
    const auto next = platform::resolve_location(url, std::string(input.substr(split + 1)));
    if (!next.empty()) check(next, settings);
    return 0;
}
