/*
 * Tests that FileWriter keeps a file under a temporary name until finish() gives it its final one,
 * and that failures carry the system's own error text. The normal and abandoned cases look at the
 * folder's contents after the writer has been destroyed. The failed write needs a process-wide
 * size limit and so runs in a child process.
 */
#include "platform/file_writer.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/test_app.hpp"

namespace kelto_lib::platform {
namespace {

namespace fs = std::filesystem;

// Directory order is unspecified, so comparing the result with a list is reliable for at most one
// entry, which is how it is used here.
std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename());
    return found;
}

TEST(FileWriter, AppearsUnderItsNameOnlyOnceFinished) {
    kelto_test::TestApp app;
    const auto folder = app.data_dir();
    const std::string text = "#!/bin/sh\n";
    {
        auto writer = FileWriter::create_temporary(folder, ".incomplete-");
        ASSERT_TRUE(writer) << writer.error();
        ASSERT_TRUE(writer->write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
        // While it is being written the file is readable and writable by its owner alone; the
        // final mode is applied by finish().
        EXPECT_EQ(fs::status(writer->temporary_path()).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_TRUE(writer->finish(folder / "setup", fs::perms(0755)));
    }
    // A list of exactly one name also shows that no temporary file remains beside it.
    EXPECT_EQ(entries(folder), std::vector<fs::path>{"setup"});
    EXPECT_EQ(fs::status(folder / "setup").permissions(), fs::perms(0755));
    std::stringstream written;
    written << std::ifstream(folder / "setup").rdbuf();
    EXPECT_EQ(written.str(), text);

    {
        // This writer goes out of scope without finish(), so its destructor has to remove the
        // partial file. The earlier setup file must survive.
        auto abandoned = FileWriter::create_temporary(folder, ".incomplete-");
        ASSERT_TRUE(abandoned);
        ASSERT_TRUE(abandoned->write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
    }
    EXPECT_EQ(entries(folder), std::vector<fs::path>{"setup"});
}

TEST(FileWriter, ReportsTheSystemsTextWhenTheFolderIsMissing) {
    auto writer = FileWriter::create_temporary("/nonexistent-kelto-folder", ".incomplete-");
    ASSERT_FALSE(writer);
    EXPECT_EQ(writer.error(), "No such file or directory");
}

/// In the child of a death test: writes past a file-size limit, as onto a full disk, and
/// exits 0 when the write failed, printing its text.
[[noreturn]] void write_past_a_size_limit() {
    // By default SIGXFSZ kills the process. With it ignored, the write call fails with EFBIG,
    // which is the error under test.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    Expected<Done> written = Done{};
    {
        // The inner scope destroys the writer and the app before std::exit, which does not run the
        // destructors of local objects.
        kelto_test::TestApp app;
        auto writer = FileWriter::create_temporary(app.data_dir(), ".incomplete-");
        // 100 KiB against a limit of 64 KiB. The system can accept the first part as a short
        // write, so the error may not appear until the writer tries to store the rest.
        std::vector<std::uint8_t> chunk(100 * 1024, 7);
        written = writer->write(chunk);
    }
    // Printed to stderr because EXPECT_EXIT matches its pattern against that stream.
    std::fprintf(stderr, "write: %s\n", written ? "succeeded" : written.error().c_str());
    std::exit(written ? 1 : 0);
}

// The limit holds only in the death test's child process, so it never touches other tests.
TEST(FileWriterDeathTest, ReportsTheSystemsTextWhenAWriteFails) {
    // This style starts the test binary anew for the child instead of continuing from a bare fork,
    // which is unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(write_past_a_size_limit(), ::testing::ExitedWithCode(0), "write: File too large");
}

}  // namespace
}  // namespace kelto_lib::platform
