// A request of the web view to the private origin: any URL text a page can make it ask for.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/assets.hpp"
#include "shell/content_policy.hpp"
#include "shell/deployment.hpp"
#include "shell/utf8.hpp"
#include "support/memory_assets.hpp"

namespace {

using namespace kelto_lib::shell;

const AssetTable& table() {
    static const kelto_test::MemoryAssets assets{kelto_test::pack_in_memory({
        {"/404.html", "<html><head><style>a{}</style></head><body>not found</body></html>"},
        {"/en/u/students/index.html",
         "<html><head><script>one()</script><style>b{}</style></head><body>students</body></html>"},
        {"/en/u/students/index.txt", "1:payload"},
        {"/en/u/students/__next.$d$locale.txt", "2:payload"},
        {"/_next/static/chunks/main.js", "main()"},
        {"/flags/dz.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"},
        {"/images/logo.png", std::string("\x89PNG\r\n\x1a\n", 8) + "pixels"},
        {"/caf\xC3\xA9.txt", "accented"},
        {"/broken.html", "<html><body>\xC3(\xFF</body></html>"},
    })};
    return assets.table();
}

bool has_header(const AssetResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.headers)
        if (key == name) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Most requests are of the private origin; a few are not, and must find nothing.
    const bool outside = !input.empty() && input.front() == '!';
    const std::string url =
        outside ? std::string(input.substr(1)) : std::string(asset_origin) + std::string(input);
    static const auto policy = content_policy(kelto_lib::compiled_deployment());
    const auto response = serve_asset(table(), policy, url);

    if (!has_header(response, "Access-Control-Allow-Origin")) std::abort();
    if (response.status == 500) {
        // The page sees the path it asked for, repaired to text, in the missing-file answer.
        if (!response.body.starts_with("asset not found: ")) std::abort();
        if (first_invalid_utf8(response.body) != std::string_view::npos) std::abort();
        return 0;
    }
    if (response.status != 200) std::abort();
    if (outside && !url.starts_with(asset_origin)) std::abort();
    if (has_header(response, "Content-Security-Policy")) {
        if (first_invalid_utf8(response.body) != std::string_view::npos) std::abort();
        if (response.body.find(nonce_placeholder_prefix) != std::string::npos) std::abort();
    }
    return 0;
}
