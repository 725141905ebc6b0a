/*
 * Checks open_external against a fake launcher instead of a real browser. The fixture puts a
 * temporary folder at the front of PATH, and a script there writes what it received to a record
 * file that the test reads back. Refused links are proved by the record's absence, accepted ones
 * by its exact text. PATH belongs to the whole process, so it is saved before each test and put
 * back after it.
 */
#include "lib/external_link.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelto_lib {
namespace {

namespace fs = std::filesystem;

/// A stand-in `xdg-open` first on PATH that records its arguments and standard streams, then
/// exits with the code it is given.
class FakeLauncher : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so the tests of this fixture do not
        // share a launcher or a record.
        m_folder = fs::temp_directory_path() /
                   ("kelto-launcher-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
        const char* path = std::getenv("PATH");
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null. The copy is made before setenv, which may invalidate the pointer.
        m_saved_path = path ? path : "";
        ::setenv("PATH", (m_folder.string() + ":" + m_saved_path).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", m_saved_path.c_str(), 1);
        fs::remove_all(m_folder);
    }

    void install_launcher(int exit_code) {
        auto script = m_folder / "xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is run. Inside the script $$ stays the main shell's
        // process id even within $(...), so readlink sees the launcher's own streams and not the
        // pipe of the substitution.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                              << "{ echo \"$#\"; echo \"$1\"; echo \"$streams\"; } > '" << record().string()
                              << "'\n"
                              << "exit " << exit_code << "\n";
        // The execute bit is needed for the script to be started as a program.
        fs::permissions(script, fs::perms::owner_all);
    }

    fs::path record() const { return m_folder / "record"; }
    // Gives an empty string when the launcher never ran, since nothing can be read from a missing
    // file.
    std::string recorded() const {
        std::stringstream text;
        text << std::ifstream(record()).rdbuf();
        return text.str();
    }

private:
    fs::path m_folder;
    std::string m_saved_path;
};

TEST_F(FakeLauncher, RefusesEverySchemeButExactHttpAndHttps) {
    install_launcher(0);
    // The upper-case schemes and the leading space show that the prefix is compared exactly,
    // without folding case or trimming.
    for (const char* url :
         {"mailto:office@kelto.app", "ftp://kelto.app/file", "HTTPS://kelto.app/", "Http://kelto.app/",
          "javascript:alert(1)", "file:///etc/passwd", "", " https://kelto.app/"}) {
        auto opened = open_external(url);
        ASSERT_FALSE(opened) << url;
        EXPECT_EQ(opened.error(), "only http(s) links can be opened") << url;
    }
    // The launcher was installed and would have exited with 0, so a missing record means it was
    // never started.
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(FakeLauncher, HandsTheUrlOverAsOneArgumentWithClosedStreams) {
    install_launcher(0);
    // A shell would split this text at the space and the semicolon and run both substitutions.
    // Getting it back unchanged, with an argument count of 1, shows that no shell interpreted it.
    const std::string url = "http://kelto.app/a b?x=$(touch pwned)&y=`id`;z";
    ASSERT_TRUE(open_external(url));
    EXPECT_EQ(recorded(), "1\n" + url + "\n/dev/null\n/dev/null\n/dev/null\n");
}

TEST_F(FakeLauncher, ReportsALauncherThatFails) {
    install_launcher(3);
    auto opened = open_external("https://kelto.app/");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error(), "xdg-open exited with code 3");
}

TEST_F(FakeLauncher, ReportsAMissingLauncher) {
    ::setenv("PATH", "/nonexistent-kelto-folder", 1);
    // PATH now names one folder that does not exist, so the lookup itself fails, which is reported
    // differently from a launcher's exit code.
    auto opened = open_external("https://kelto.app/");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error(), "could not start xdg-open: No such file or directory");
}

}  // namespace
}  // namespace kelto_lib
