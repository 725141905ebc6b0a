/*
 * Tests how a suggested download name becomes a path in the download folder. plain_file_name first
 * reduces the suggestion to a bare, bounded file name, then free_path_in picks a variant that is
 * not taken.
 */
#include "platform/webview_download.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using kelto_lib::platform::free_path_in;
using kelto_lib::platform::plain_file_name;

TEST(DownloadNames, AreReducedToPlainFileNames) {
    struct Case {
        std::string suggested;
        std::string plain;
    };
    // Both slash styles separate folders, so the last part remains. Leading and trailing dots,
    // outer spaces and control characters are dropped; if nothing is left, as for dir/, the name
    // becomes download.
    const Case cases[] = {
        {"receipt-42.pdf", "receipt-42.pdf"},
        {"../../.config/autostart/run.desktop", "run.desktop"},
        {"C:\\Users\\school\\list.csv", "list.csv"},
        {".bashrc", "bashrc"},
        {"  notes.txt  ", "notes.txt"},
        {"report.", "report"},
        {"a\nb\tc\x7f.txt", "abc.txt"},
        {"", "download"},
        {"..", "download"},
        {"dir/", "download"},
        {"élèves — liste.pdf", "élèves — liste.pdf"},
    };
    for (const auto& [suggested, plain] : cases) EXPECT_EQ(plain_file_name(suggested), plain) << suggested;
}

TEST(DownloadNames, LongNamesKeepTheirExtensionAndWholeCharacters) {
    std::string long_name;
    // 150 characters make 300 bytes, so with the extension the name exceeds the limit of 200
    // bytes.
    for (int index = 0; index < 150; ++index) long_name += "é";  // two bytes each
    auto plain = plain_file_name(long_name + ".pdf");
    EXPECT_LE(plain.size(), 200u);
    // Cutting in the middle of a two-byte character would leave a stray byte before .pdf and fail
    // here.
    EXPECT_TRUE(plain.ends_with("é.pdf")) << plain;
}

TEST(DownloadNames, TakenNamesGetANumber) {
    std::set<std::string> taken = {"/d/report.pdf", "/d/report (2).pdf", "/d/archive"};
    auto exists = [&](const std::filesystem::path& path) { return taken.count(path.string()) > 0; };
    // Numbering starts at 2, which is taken, so 3 is used. The number goes before the extension,
    // or at the end when there is none.
    EXPECT_EQ(free_path_in("/d", "report.pdf", exists), "/d/report (3).pdf");
    EXPECT_EQ(free_path_in("/d", "archive", exists), "/d/archive (2)");
    EXPECT_EQ(free_path_in("/d", "new.csv", exists), "/d/new.csv");
}

}  // namespace
