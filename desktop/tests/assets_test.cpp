#include "shell/assets.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "source_hash.hpp"
#include "support/memory_assets.hpp"

namespace kelto_lib::shell {
namespace {

using kelto_pack::sha256_source;
using kelto_pack::SourceFile;
using kelto_test::MemoryAssets;
using kelto_test::pack_in_memory;
using testing::HasSubstr;
using testing::Not;

// Stored as logo.txt below, so the expected image/png cannot come from the extension.
const std::string png_bytes = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture";

// There is no root index page, so a path that finds nothing ends as a miss. The nonce test relies
// on the two inline styles of 404.html, and the hash tests on the two script files and the two
// inline scripts of the students page.
std::vector<SourceFile> export_files() {
    return {
        {"/404.html",
         "<html><head><style>a{}</style><style media=\"print\">b{}</style>"
         "<script>missing()</script></head><body>not found</body></html>"},
        {"/en/u/students/index.html",
         "<html><head><script>one()</script><script type=\"module\" async>two()</script>"
         "<script src=\"/_next/static/chunks/main.js\"></script></head><body>students</body></html>"},
        {"/en/u/students/index.txt", "1:payload"},
        {"/en/u/students/__next.$d$locale.txt", "2:payload"},
        {"/_next/static/chunks/main.js", "main()"},
        {"/_next/static/chunks/app.js", "app()"},
        {"/_next/static/css/app.css", "body{}"},
        {"/flags/dz.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"},
        {"/media/inter.bin", "wOF2 and the rest of a font"},
        {"/images/logo.txt", png_bytes},
        {"/caf\xC3\xA9.txt", "accented"},
        {"/a/b", "nested"},
    };
}

class AssetServer : public testing::Test {
protected:
    AssetResponse get(std::string_view path) const {
        return serve_asset(assets.table(), policy, std::string(asset_origin) + std::string(path));
    }

    MemoryAssets assets{pack_in_memory(export_files())};
    ContentPolicy policy = content_policy(compiled_deployment());
};

// A missing header comes back as an empty string, so comparing with "" also checks for absence.
// Names are matched case-sensitively.
std::string header(const AssetResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) return value;
    }
    return {};
}

/// The sources of one directive of a policy header, in order.
std::vector<std::string> directive(const std::string& policy, const std::string& name) {
    std::vector<std::string> sources;
    const auto start = policy.find(name + " ");
    if (start == std::string::npos) return sources;
    const auto end = policy.find(';', start);
    // For the last directive `end` is npos; the count is then larger than what is left, and substr
    // stops at the end of the text.
    std::istringstream words(policy.substr(start + name.size(), end - start - name.size()));
    for (std::string word; words >> word;) sources.push_back(word);
    return sources;
}

TEST_F(AssetServer, route_page_answers_with_and_without_its_folder_form) {
    // These spellings must reach the same index.html: with and without the last slash, by full
    // name, with repeated slashes, and with a query and fragment.
    for (const auto* path : {"/en/u/students/", "/en/u/students", "/en/u/students/index.html",
                             "/en//u///students/", "/en/u/students/?x=1#top"}) {
        const auto response = get(path);
        EXPECT_EQ(response.status, 200) << path;
        EXPECT_EQ(response.content_type, "text/html") << path;
        EXPECT_THAT(response.body, HasSubstr("students")) << path;
        EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), "kelto://localhost") << path;
        EXPECT_THAT(header(response, "Content-Security-Policy"), HasSubstr("script-src")) << path;
    }
}

TEST_F(AssetServer, payload_files_are_plain_text_without_a_policy) {
    // %24 is an encoded $, so the second path must be decoded to find __next.$d$locale.txt; query
    // and fragment take no part in the lookup.
    for (const auto* path : {"/en/u/students/index.txt?_rsc=1a2b", "/en/u/students/__next.%24d%24locale.txt",
                             "/en/u/students/index.txt#part"}) {
        const auto response = get(path);
        EXPECT_EQ(response.status, 200) << path;
        EXPECT_EQ(response.content_type, "text/plain") << path;
        EXPECT_THAT(response.body, HasSubstr(":payload")) << path;
        EXPECT_EQ(header(response, "Content-Security-Policy"), "") << path;
        EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), "kelto://localhost") << path;
    }
    EXPECT_EQ(get("/caf%C3%A9.txt").body, "accented");
}

TEST_F(AssetServer, missing_files_answer_500_with_the_path) {
    struct Case {
        std::string url;
        std::string body;
    };
    // The body names the decoded path without its query or trailing slash. The foreign origin asks
    // for a page that exists, yet is answered like the root. A stray byte from %C3 or %FF becomes
    // one U+FFFD, incomplete escapes such as %zz and %4 stay as written, and ".." is kept as plain
    // text.
    const std::vector<Case> cases = {
        {"kelto://localhost/", "asset not found: index.html"},
        {"kelto://localhost", "asset not found: index.html"},
        {"kelto://localhost/en/u/nowhere/", "asset not found: en/u/nowhere"},
        {"kelto://localhost/en/u/nowhere?x=/", "asset not found: en/u/nowhere"},
        {"https://elsewhere.example/en/u/students/", "asset not found: index.html"},
        {"kelto://localhost/../secret", "asset not found: ../secret"},
        {"kelto://localhost/caf%C3", "asset not found: caf\xEF\xBF\xBD"},
        {"kelto://localhost/%FFx%e9", "asset not found: \xEF\xBF\xBDx\xEF\xBF\xBD"},
        {"kelto://localhost/100%", "asset not found: 100%"},
        {"kelto://localhost/%zz%4", "asset not found: %zz%4"},
    };
    for (const auto& c : cases) {
        const auto response = serve_asset(assets.table(), policy, c.url);
        EXPECT_EQ(response.status, 500) << c.url;
        EXPECT_EQ(response.content_type, "text/plain") << c.url;
        EXPECT_EQ(response.body, c.body) << c.url;
        EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), "kelto://localhost") << c.url;
        EXPECT_EQ(header(response, "Content-Security-Policy"), "") << c.url;
    }
}

TEST_F(AssetServer, odd_paths_never_leave_the_table) {
    // Dot segments plain and encoded, NUL bytes, broken escapes, bytes that are not UTF-8, and
    // very long input: 1,048,576 letters, 65,536 slashes and 262,144 percent signs. The explicit
    // length 4 keeps the NUL inside its string.
    const std::vector<std::string> paths = {
        "/..",
        "/../..",
        "//",
        "///",
        "/%2e%2e/%2e%2e/etc/passwd",
        "/%2F%2F",
        "/%00",
        "/a%00b",
        std::string("/a\0b", 4),
        "/%",
        "/%%",
        "/\xFF\xFE",
        "/" + std::string(1 << 20, 'a'),
        "/" + std::string(1 << 16, '/'),
        std::string(1 << 18, '%'),
    };
    for (const auto& path : paths) {
        const auto response = get(path);
        EXPECT_EQ(response.status, 500) << path.substr(0, 40);
        EXPECT_THAT(response.body, testing::StartsWith("asset not found: "));
    }
    // Empty components do not count, also when they come from an encoded "/".
    EXPECT_EQ(get("/a%2F%2Fb").body, "nested");
}

TEST_F(AssetServer, not_found_page_gets_fresh_style_nonces_matching_its_header) {
    std::set<std::string> seen;
    // Two requests for a page with two styles give four nonces, which must all differ.
    for (int request = 0; request < 2; ++request) {
        const auto response = get("/404");
        ASSERT_EQ(response.status, 200);
        EXPECT_EQ(response.content_type, "text/html");
        EXPECT_THAT(response.body, Not(HasSubstr(nonce_placeholder_prefix)));

        std::vector<std::string> page_nonces;
        // The nonce must come straight after the tag name, ahead of attributes such as media that
        // the page already had.
        const std::regex nonce_attribute("<style nonce=\"([0-9]+)\"");
        for (std::sregex_iterator it(response.body.begin(), response.body.end(), nonce_attribute), end;
             it != end; ++it) {
            page_nonces.push_back((*it)[1]);
        }
        ASSERT_EQ(page_nonces.size(), 2u);
        EXPECT_NE(page_nonces[0], page_nonces[1]);

        const auto style = directive(header(response, "Content-Security-Policy"), "style-src");
        // The whole list is compared, so the nonces must stand in the header in the order of the
        // page.
        EXPECT_EQ(style,
                  (std::vector<std::string>{"'self'", "'unsafe-inline'", "'nonce-" + page_nonces[0] + "'",
                                            "'nonce-" + page_nonces[1] + "'"}));
        for (const auto& nonce : page_nonces) EXPECT_TRUE(seen.insert(nonce).second) << "nonce repeated";
    }
}

TEST_F(AssetServer, script_src_lists_every_script_file_and_the_pages_inline_scripts) {
    // The expected order is app() before main(), although export_files lists main.js first.
    const auto script_files = std::vector<std::string>{sha256_source("app()"), sha256_source("main()")};
    auto expected = std::vector<std::string>{"'self'", "'unsafe-inline'"};
    expected.insert(expected.end(), script_files.begin(), script_files.end());

    auto students = expected;
    // Inline hashes follow in page order. The script with src adds no entry of its own: 2
    // keywords, 2 script files and 2 inline scripts make 6 sources.
    students.push_back(sha256_source("one()"));
    students.push_back(sha256_source("two()"));
    EXPECT_EQ(directive(header(get("/en/u/students/"), "Content-Security-Policy"), "script-src"), students);

    auto not_found = expected;
    not_found.push_back(sha256_source("missing()"));
    EXPECT_EQ(directive(header(get("/404"), "Content-Security-Policy"), "script-src"), not_found);
    // A page without inline styles gets nothing in style-src.
    EXPECT_EQ(directive(header(get("/en/u/students/"), "Content-Security-Policy"), "style-src"),
              (std::vector<std::string>{"'self'", "'unsafe-inline'"}));
}

TEST_F(AssetServer, content_type_comes_from_the_signature_unless_svg) {
    struct Case {
        const char* path;
        const char* type;
    };
    // The extensions of inter.bin and logo.txt do not fit their content, so these two types must
    // come from the first bytes.
    for (const auto& c :
         {Case{"/flags/dz.svg", "image/svg+xml"}, Case{"/media/inter.bin", "font/woff2"},
          Case{"/images/logo.txt", "image/png"}, Case{"/_next/static/chunks/app.js", "text/javascript"},
          Case{"/_next/static/css/app.css", "text/css"}}) {
        const auto response = get(c.path);
        EXPECT_EQ(response.status, 200) << c.path;
        EXPECT_EQ(response.content_type, c.type) << c.path;
    }
}

TEST(AssetTable, a_stream_that_does_not_decode_counts_as_missing) {
    auto packed = pack_in_memory(export_files());
    // Three kinds of damage, one per file: an inverted first byte, a stream cut short by one byte,
    // and a declared size one too large. Offsets stay as they were, so the neighbouring entries
    // still decode, as the last check shows for app.css.
    for (auto& entry : packed.entries) {
        if (entry.key == "/_next/static/chunks/main.js") {
            packed.blob[entry.offset] = static_cast<char>(~packed.blob[entry.offset]);
        }
        if (entry.key == "/en/u/students/index.txt") entry.compressed_size -= 1;
        if (entry.key == "/_next/static/chunks/app.js") entry.size += 1;
    }
    MemoryAssets assets(std::move(packed));
    const auto policy = content_policy(compiled_deployment());
    for (const auto* path :
         {"/_next/static/chunks/main.js", "/en/u/students/index.txt", "/_next/static/chunks/app.js"}) {
        EXPECT_FALSE(assets.table().lookup(path).has_value()) << path;
        const auto response = serve_asset(assets.table(), policy, std::string("kelto://localhost") + path);
        EXPECT_EQ(response.status, 500) << path;
    }
    EXPECT_EQ(assets.table().lookup("/_next/static/css/app.css"), "body{}");
}

TEST(AssetTable, page_hashes_are_the_script_files_then_the_page_own) {
    auto packed = pack_in_memory(export_files());
    // The table can carry style hashes as well, and the policy puts them in style-src.
    for (auto& page : packed.pages) {
        // This text is not a real digest; it only has to reach the header unchanged.
        if (page.key == "/404.html") page.hashes.push_back({SourceKind::style, "'sha256-style='"});
    }
    MemoryAssets assets(std::move(packed));
    // Two script files and two inline scripts give 4. A text file and an unknown key have no
    // hashes of their own and get just the 2 of the script files.
    EXPECT_EQ(assets.table().page_hashes("/en/u/students/index.html").size(), 4u);
    EXPECT_EQ(assets.table().page_hashes("/en/u/students/index.txt").size(), 2u);
    EXPECT_EQ(assets.table().page_hashes("/nowhere.html").size(), 2u);

    const auto response =
        serve_asset(assets.table(), content_policy(compiled_deployment()), "kelto://localhost/404");
    const auto style = directive(header(response, "Content-Security-Policy"), "style-src");
    // 'self', 'unsafe-inline', two nonces and the added hash make 5.
    ASSERT_EQ(style.size(), 5u);
    EXPECT_EQ(style.back(), "'sha256-style='");
}

TEST(AssetTable, ill_formed_page_text_is_repaired_before_nonces_go_in) {
    // FF cannot start a sequence, and C3 needs a continuation byte, which "(" is not. Each becomes
    // one U+FFFD and the "(" is kept.
    MemoryAssets assets(pack_in_memory({{"/bad.html", "<p>\xFF\xC3(</p><style>x{}</style>"}}));
    const auto response =
        serve_asset(assets.table(), content_policy(compiled_deployment()), "kelto://localhost/bad");
    EXPECT_EQ(response.status, 200);
    // Nonces differ between requests, so they are replaced with N before comparing.
    EXPECT_EQ(std::regex_replace(response.body, std::regex("nonce=\"[0-9]+\""), "nonce=\"N\""),
              "<p>\xEF\xBF\xBD\xEF\xBF\xBD(</p><style nonce=\"N\">x{}</style>");
}

TEST(AssetTable, a_root_index_page_is_the_last_resort) {
    MemoryAssets assets(pack_in_memory({{"/index.html", "<p>home</p>"}, {"/a.txt", "a"}}));
    const auto policy = content_policy(compiled_deployment());
    // The root index answers with 200 even for a path that does not exist; /a.txt below shows that
    // an existing file still goes first.
    for (const auto* url : {"kelto://localhost/", "kelto://localhost/nowhere/"}) {
        const auto response = serve_asset(assets.table(), policy, url);
        EXPECT_EQ(response.status, 200) << url;
        EXPECT_EQ(response.body, "<p>home</p>") << url;
        EXPECT_NE(header(response, "Content-Security-Policy"), "") << url;
    }
    EXPECT_EQ(serve_asset(assets.table(), policy, "kelto://localhost/a.txt").body, "a");
}

}  // namespace
}  // namespace kelto_lib::shell
