/*
 * Tests the packer that turns an exported website into a table source, a blob and an assembly file
 * to build into the program. The first tests cover its page step alone: hashing inline scripts and
 * inserting nonce placeholders. The PackExport tests run the whole packer on a small export in a
 * temporary folder. They call it repeatedly with the same output and cache folders, because much
 * of what they check is the work a second run leaves out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "html_page.hpp"
#include "pack_export.hpp"
#include "shell/assets.hpp"
#include "source_hash.hpp"
#include "table_writer.hpp"

namespace kelto_pack {
namespace {

namespace fs = std::filesystem;
using kelto_lib::shell::script_nonce_placeholder;
using kelto_lib::shell::style_nonce_placeholder;
using testing::HasSubstr;

TEST(SourceHash, is_the_base64_sha256_expression) {
    // The single quotes belong to the result, since a Content-Security-Policy expects them around
    // a hash source.
    EXPECT_EQ(sha256_source(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
    EXPECT_EQ(sha256_source("alert(1)"), "'sha256-bhHHL3z2vDgxUt0W3dWQOrprscmda2Y5pLsLg4GF+pI='");
}

TEST(PreparePage, hashes_every_inline_script_in_page_order) {
    // Five scripts count as inline. Tag names match in any case, and the > inside the quoted
    // data-x value does not end its tag. Left out are scripts with a src, even one that has a
    // body, and script text inside a comment or a style element, as well as the longer tag name
    // scripts. The text </scripty> does not close a script, and the unclosed one at the end counts
    // as empty.
    const auto page = prepare_page(
        "<!DOCTYPE html><html><head>"
        "<script>first()</script>"
        "<SCRIPT type=\"module\" data-x='a>b' async>second()</SCRIPT >"
        "<script src=\"/_next/static/main.js\"></script>"
        "<script async src=/x.js>ignored()</script>"
        "<!-- <script>commented()</script> -->"
        "<style><script>in_style()</script></style>"
        "<scripts>not_a_script</scripts>"
        "<script>if (a </b) x(\"</scripty>\")</script>"
        "<script>crlf()\r\nnext()\rlast()</script>"
        "<script>",
        {});
    // HTML parsing turns CRLF and a lone CR into LF before a browser hashes the script. The
    // expected text is therefore crlf(), next() and last() joined by single LFs; hashing the raw
    // bytes would give a value the browser rejects.
    EXPECT_EQ(page.inline_script_hashes,
              (std::vector<std::string>{sha256_source("first()"), sha256_source("second()"),
                                        sha256_source("if (a </b) x(\"</scripty>\")"),
                                        sha256_source("crlf()\nnext()\nlast()"), sha256_source("")}));
}

TEST(PreparePage, inline_styles_get_the_placeholder_and_scripts_only_on_request) {
    const std::string html =
        "<style>a{}</style><STYLE media=\"print\">b{}</STYLE><script>s()</script><script "
        "src=\"/m.js\"></script>";
    // The leading space is part of the inserted text, because the attribute goes directly after
    // the tag name and before any existing attributes.
    const std::string style = std::string(" nonce=\"") + std::string(style_nonce_placeholder) + "\"";
    const std::string script = std::string(" nonce=\"") + std::string(script_nonce_placeholder) + "\"";

    // With default options the styles are marked and both scripts stay as they were. The original
    // case of the STYLE tag is kept.
    EXPECT_EQ(prepare_page(html, {}).text, "<style" + style + ">a{}</style><STYLE" + style +
                                               " media=\"print\">b{}</STYLE><script>s()</script>"
                                               "<script src=\"/m.js\"></script>");
    // Even on request the script with a src gets no nonce; the option affects inline scripts.
    const auto with_scripts = prepare_page(html, {.script_nonces = true});
    EXPECT_EQ(with_scripts.text, "<style" + style + ">a{}</style><STYLE" + style +
                                     " media=\"print\">b{}</STYLE><script" + script +
                                     ">s()</script><script src=\"/m.js\"></script>");
    // The nonce attribute does not change the hash of the script's text.
    EXPECT_EQ(with_scripts.inline_script_hashes, std::vector<std::string>{sha256_source("s()")});
}

// Builds a fresh export of four files for each test: two pages with one inline script each, a
// script file and a text file. The expected counts in the tests rest on this set.
class PackExport : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("kelto-pack-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name. An old cache
        // would make the compressed counts too low.
        fs::remove_all(root);
        write("404.html",
              "<html><head><style>x{}</style><script id=\"boot\" async>boot()</script></head></html>");
        write("en/u/dashboard/index.html", "<html><body><script>dash()</script></body></html>");
        write("_next/static/chunks/app.js", "alert(1)");
        write("en/u/dashboard/index.txt", "0:payload");
    }
    void TearDown() override { fs::remove_all(root); }

    // Creates the parent folders first, since opening a stream does not. Binary mode keeps the
    // bytes exact, which the hashes depend on.
    void write(const std::string& name, const std::string& content) const {
        fs::create_directories((root / "export" / name).parent_path());
        std::ofstream(root / "export" / name, std::ios::binary) << content;
    }

    // Out and cache stay the same for all calls within a test, so a second pack_export finds the
    // results of the first. Three jobs make the packing run with more than one worker.
    ExportOptions options() const {
        return {root / "export", root / "out", root / "cache", {.page = {}, .jobs = 3}};
    }

    // A file that cannot be opened reads as an empty string, so a missing output fails the content
    // checks.
    std::string read(const char* name) const {
        std::ifstream in(root / "out" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::file_time_type written_at(const char* name) const { return fs::last_write_time(root / "out" / name); }

    // Needs a cache folder, so call it after a successful pack; the iterator throws when the
    // folder does not exist. Folders add 0 to the count and regular files add 1.
    std::size_t cache_entries() const {
        std::size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root / "cache"))
            count += entry.is_regular_file();
        return count;
    }

    fs::path root;
};

TEST_F(PackExport, writes_the_table_and_rewrites_nothing_for_an_unchanged_export) {
    const auto first = pack_export(options());
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first->files, 4u);
    EXPECT_EQ(first->compressed, 4u);
    // The three outputs are the table source, the blob and the assembly file that includes it.
    EXPECT_EQ(first->outputs_written, 3u);
    const auto source = read(table_source_file_name);
    // The script file's whole content is hashed in the same form as the inline scripts of the two
    // pages.
    EXPECT_THAT(source, HasSubstr(sha256_source("alert(1)")));
    EXPECT_THAT(source, HasSubstr(sha256_source("boot()")));
    EXPECT_THAT(source, HasSubstr(sha256_source("dash()")));
    // The assembly names the blob by its full path, so it does not depend on the folder the
    // assembler runs in.
    EXPECT_THAT(read(blob_assembly_file_name),
                HasSubstr(".incbin \"" + (root / "out" / blob_file_name).string() + "\""));

    // Times are taken between the two runs. If unchanged outputs were written again, a build tool
    // that compares times would rebuild everything depending on them.
    const auto source_time = written_at(table_source_file_name);
    const auto blob_time = written_at(blob_file_name);
    const auto assembly_time = written_at(blob_assembly_file_name);
    const auto again = pack_export(options());
    ASSERT_TRUE(again) << again.error();
    // All four compressed results come from the cache this time, and no output differs from what
    // is on disk.
    EXPECT_EQ(again->compressed, 0u);
    EXPECT_EQ(again->outputs_written, 0u);
    EXPECT_EQ(written_at(table_source_file_name), source_time);
    EXPECT_EQ(written_at(blob_file_name), blob_time);
    EXPECT_EQ(written_at(blob_assembly_file_name), assembly_time);
}

TEST_F(PackExport, recompresses_only_changed_files_and_forgets_removed_ones) {
    ASSERT_TRUE(pack_export(options()));
    EXPECT_EQ(cache_entries(), 4u);
    const auto old_assembly = read(blob_assembly_file_name);

    // One file gets new content of the same length, so a comparison by size would miss the change.
    write("_next/static/chunks/app.js", "alert(2)");
    fs::remove(root / "export" / "en/u/dashboard/index.txt");
    const auto changed = pack_export(options());
    ASSERT_TRUE(changed) << changed.error();
    EXPECT_EQ(changed->files, 3u);
    // Of the three files left, just app.js is compressed again; the two pages are taken from the
    // cache.
    EXPECT_EQ(changed->compressed, 1u);
    EXPECT_EQ(changed->outputs_written, 3u);
    EXPECT_THAT(read(table_source_file_name), HasSubstr(sha256_source("alert(2)")));
    EXPECT_NE(read(blob_assembly_file_name), old_assembly);  // the blob's digest changed with it
    // Four entries, plus one for the new app.js, minus its old entry and that of the removed text
    // file, leaves three.
    EXPECT_EQ(cache_entries(), 3u);
}

TEST_F(PackExport, a_missing_or_empty_export_fails_the_build) {
    fs::remove_all(root / "export");
    const auto missing = pack_export(options());
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.error(), HasSubstr("is missing: build the interface first"));

    // A folder without files still counts as empty, so the check looks for files and not for
    // directory entries.
    fs::create_directories(root / "export" / "empty-folder");
    const auto empty = pack_export(options());
    ASSERT_FALSE(empty);
    EXPECT_THAT(empty.error(), HasSubstr("is empty: build the interface first"));
    // Neither failed run leaves a table behind that a later build step could pick up.
    EXPECT_FALSE(fs::exists(root / "out" / table_source_file_name));
}

TEST_F(PackExport, a_page_holding_the_placeholder_text_is_refused) {
    // Text that equals the placeholder could not be told apart from the spots the packer marks
    // itself, so the page is refused instead of packed. The error names the file by its path from
    // the export's root.
    write("evil.html", "<p>" + std::string(style_nonce_placeholder) + "</p>");
    const auto packed = pack_export(options());
    ASSERT_FALSE(packed);
    EXPECT_EQ(packed.error(), "/evil.html already holds the nonce placeholder text");
}

}  // namespace
}  // namespace kelto_pack
