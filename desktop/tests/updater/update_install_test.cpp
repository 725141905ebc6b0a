#include "updater/update_install.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/http.hpp"
#include "support/run_task.hpp"
#include "support/test_app.hpp"
#include "support/tls_server.hpp"
#include "updater/update_download.hpp"

namespace kelto_lib::updater {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class UpdateInstall : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(updates()); }

    fs::path updates() const { return m_app.data_dir() / "updates"; }
    fs::path outside() const { return m_app.data_dir() / "elsewhere"; }

    Expected<Json> install(const fs::path& path) {
        return kelto_test::run_task(m_app.app(), update_install(m_app.app(), path.string()));
    }

    /// An "installer" that records the count and the values of its arguments in `marker`.
    static std::string installer_script(const fs::path& marker) {
        return "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + marker.string() + ".part'\nmv '" +
               marker.string() + ".part' '" + marker.string() + "'\n";
    }
    static void write_installer(const fs::path& at, const fs::path& marker) {
        std::ofstream(at) << installer_script(marker);
        fs::permissions(at, fs::perms::owner_all);
    }

    kelto_test::TestApp m_app;
};

TEST_F(UpdateInstall, RefusesWhatIsNotACompletedDownload) {
    fs::create_directories(outside());
    const auto marker = m_app.data_dir() / "ran";
    write_installer(outside() / "setup", marker);
    fs::create_directories(updates() / "folder");
    fs::create_symlink(outside() / "setup", updates() / "link-out");
    fs::create_symlink(outside() / "absent", updates() / "dangling");
    auto partial = updates() / ".incomplete-abc123";
    std::ofstream(partial) << "#!/bin/sh\n";
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write);

    struct Case {
        fs::path path;
        std::string error;
    };
    const Case cases[] = {
        {updates() / "never-downloaded", "the downloaded update is missing"},
        {updates() / "dangling", "the downloaded update is missing"},
        {"", "the downloaded update is missing"},
        {updates() / "folder", "could not start the installer: it is not a regular file"},
        {updates(), "could not start the installer: it is not a download in the updates folder"},
        {outside() / "setup", "could not start the installer: it is not a download in the updates folder"},
        {updates() / "link-out", "could not start the installer: it is not a download in the updates folder"},
        {updates() / ".." / "elsewhere" / "setup",
         "could not start the installer: it is not a download in the updates folder"},
        {partial, "could not start the installer: Permission denied"},
    };
    for (const auto& c : cases) {
        auto installed = install(c.path);
        ASSERT_FALSE(installed) << c.path;
        EXPECT_EQ(installed.error(), c.error) << c.path;
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_FALSE(m_app.exit_code().has_value());
}

TEST_F(UpdateInstall, ReportsAFileThatIsNotAProgram) {
    auto text = updates() / "notes.txt";
    std::ofstream(text) << "not a program\n";
    fs::permissions(text, fs::perms::owner_all);
    auto installed = install(text);
    ASSERT_FALSE(installed);
    EXPECT_EQ(installed.error(), "could not start the installer: Exec format error");
}

TEST_F(UpdateInstall, StartsACompletedDownloadAndEndsTheApp) {
    const auto marker = m_app.data_dir() / "ran";
    kelto_test::TlsServer server([script = installer_script(marker)](const kelto_test::TestRequest&) {
        kelto_test::TestResponse response;
        response.body = script;
        return response;
    });
    auto engine = platform::HttpEngine::create({server.certificate_pem(), {}});
    ASSERT_TRUE(engine) << engine.error();
    m_app.core().http = engine->get();
    auto path = kelto_test::run_task(
        m_app.app(), update_download(m_app.app(), server.url("updates.kelto.localhost", "/kelto-setup"),
                                     UpdateSettings{"kelto.localhost", ""}));
    ASSERT_TRUE(path) << path.error();
    engine->reset();

    const auto started = std::chrono::steady_clock::now();
    auto installed = install(*path);
    const auto waited = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(installed) << installed.error();
    EXPECT_TRUE(installed->is_null());
    EXPECT_EQ(m_app.exit_code(), 0);
    EXPECT_GE(waited, exit_delay);

    for (int i = 0; i < 200 && !fs::exists(marker); ++i) std::this_thread::sleep_for(10ms);
    std::stringstream arguments;
    arguments << std::ifstream(marker).rdbuf();
    EXPECT_EQ(arguments.str(), "1\n/UPDATE\n");
}

}  // namespace
}  // namespace kelto_lib::updater
