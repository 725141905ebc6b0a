#include "updater/update_download.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

#include "platform/http.hpp"
#include "support/run_task.hpp"
#include "support/test_app.hpp"
#include "support/tls_server.hpp"

namespace kelto_lib::updater {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

/// An app with the real engine, and a TLS server whose answers each test sets.
class UpdateDownload : public ::testing::Test {
protected:
    UpdateDownload()
        : m_server([this](const kelto_test::TestRequest& request) {
              std::lock_guard lock(m_mutex);
              return m_answer(request);
          }) {
        auto engine = platform::HttpEngine::create({m_server.certificate_pem(), {}});
        if (!engine) throw std::runtime_error(engine.error());
        m_engine = std::move(*engine);
        m_app.core().http = m_engine.get();
    }

    void answer(std::function<kelto_test::TestResponse(const kelto_test::TestRequest&)> answer) {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }
    void answer_body(std::string body, bool announce_length = true) {
        answer([body = std::move(body), announce_length](const kelto_test::TestRequest&) {
            kelto_test::TestResponse response;
            response.body = body;
            response.send_content_length = announce_length;
            return response;
        });
    }

    std::string url(std::string_view host, std::string_view path) const { return m_server.url(host, path); }
    Expected<std::string> download(const std::string& url) {
        return kelto_test::run_task(m_app.app(), update_download(m_app.app(), url, settings));
    }
    fs::path updates() const { return m_app.data_dir() / "updates"; }
    std::vector<std::string> files_in_updates() const {
        std::vector<std::string> names;
        if (fs::exists(updates()))
            for (const auto& entry : fs::directory_iterator(updates()))
                names.push_back(entry.path().filename().string());
        return names;
    }
    std::vector<Json> progress() const {
        std::vector<Json> payloads;
        for (const auto& event : m_app.events_named("updater://progress")) payloads.push_back(event.payload);
        return payloads;
    }
    static std::string read(const fs::path& path) {
        std::stringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }

    const UpdateSettings settings{"kelto.localhost", "storage.localhost"};
    kelto_test::TestApp m_app;
    std::mutex m_mutex;
    std::function<kelto_test::TestResponse(const kelto_test::TestRequest&)> m_answer;
    kelto_test::TlsServer m_server;
    std::unique_ptr<platform::HttpEngine> m_engine;  // goes first, while the server and runtime live
};

std::string body_of(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 23);
    return body;
}

TEST_F(UpdateDownload, WritesAKnownSizeWithAnEventPerHundredth) {
    const auto body = body_of(10'000'000);
    answer_body(body);
    auto path = download(url("updates.kelto.localhost", "/releases/kelto-setup.exe?token=1"));
    ASSERT_TRUE(path) << path.error();
    EXPECT_EQ(*path, (updates() / "kelto-setup.exe").string());
    EXPECT_EQ(read(*path) == body, true);
    EXPECT_EQ(fs::status(*path).permissions(), fs::perms(0755));
    EXPECT_EQ(files_in_updates(), std::vector<std::string>{"kelto-setup.exe"});

    auto events = progress();
    ASSERT_GE(events.size(), 80u);
    ASSERT_LE(events.size(), 101u);
    std::uint64_t last = 0;
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        auto downloaded = events[i]["downloaded"].get<std::uint64_t>();
        EXPECT_GE(downloaded - last, 100'000u);
        last = downloaded;
        EXPECT_EQ(events[i]["total"], 10'000'000);
        EXPECT_DOUBLE_EQ(events[i]["percent"].get<double>(), static_cast<double>(downloaded) / 100'000.0);
        EXPECT_EQ(events[i]["done"], false);
    }
    EXPECT_EQ(events.back().dump(),
              R"({"downloaded":10000000,"total":10000000,"percent":100.0,"done":true})");
}

TEST_F(UpdateDownload, WithoutAnnouncedSizeReportsEvery512KiBWithoutPercent) {
    const auto body = body_of(3 * 524'288 + 1'000);
    answer_body(body, false);
    auto path = download(url("kelto.localhost", "/"));
    ASSERT_TRUE(path) << path.error();
    EXPECT_EQ(*path, (updates() / "kelto-update").string());
    EXPECT_EQ(read(*path) == body, true);

    auto events = progress();
    ASSERT_EQ(events.size(), 4u);
    std::uint64_t last = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(events[i]["downloaded"].get<std::uint64_t>() - last, 524'288u);
        last = events[i]["downloaded"].get<std::uint64_t>();
        EXPECT_TRUE(events[i]["percent"].is_null());
        EXPECT_TRUE(events[i]["total"].is_null());
    }
    EXPECT_EQ(events.back().dump(), R"({"downloaded":1573864,"total":null,"percent":100.0,"done":true})");
}

TEST_F(UpdateDownload, FailuresLeaveNoFileUnderTheInstallersName) {
    struct Case {
        const char* name;
        kelto_test::TestResponse response;
        std::string error;
        bool exact;  // else `error` starts the text and the client's reason follows
    };
    kelto_test::TestResponse not_found;
    not_found.status = 404;
    not_found.body = "no such release";
    kelto_test::TestResponse unknown_status;
    unknown_status.status = 599;
    kelto_test::TestResponse short_body;
    short_body.body = body_of(300'000);
    short_body.announced_length = 1'000'000;
    kelto_test::TestResponse no_answer;
    no_answer.hang_up_without_answer = true;
    const Case cases[] = {
        {"404", not_found, "download failed: HTTP 404 Not Found", true},
        {"unknown status", unknown_status, "download failed: HTTP 599 <unknown status code>", true},
        {"short body", short_body, "download interrupted: ", false},
        {"no answer", no_answer, "download failed: ", false},
    };
    for (const auto& c : cases) {
        // A file left by an earlier download of the same name goes first.
        fs::create_directories(updates());
        std::ofstream(updates() / "kelto-setup") << "an older update";
        answer([response = c.response](const kelto_test::TestRequest&) { return response; });
        auto path = download(url("updates.kelto.localhost", "/kelto-setup"));
        ASSERT_FALSE(path) << c.name;
        if (c.exact) {
            EXPECT_EQ(path.error(), c.error) << c.name;
        } else {
            EXPECT_TRUE(path.error().starts_with(c.error) && path.error().size() > c.error.size())
                << c.name << ": " << path.error();
        }
        EXPECT_EQ(files_in_updates(), std::vector<std::string>{}) << c.name;
        EXPECT_TRUE(progress().empty() || !progress().back()["done"].get<bool>()) << c.name;
    }
}

TEST_F(UpdateDownload, RefusesAnUntrustedUrlWithoutTouchingAnything) {
    for (const auto& untrusted :
         {url("evil.localhost", "/kelto-setup"), "http://kelto.localhost/kelto-setup"s,
          url("kelto.localhost\\@evil.localhost", "/kelto-setup")}) {
        auto path = download(untrusted);
        ASSERT_FALSE(path) << untrusted;
        EXPECT_EQ(path.error(), "refusing to download an update from an untrusted host");
    }
    EXPECT_FALSE(fs::exists(updates()));
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(UpdateDownload, FollowsRedirectsOnlyToTrustedHosts) {
    const auto body = body_of(1'000);
    const auto trusted = url("cdn.kelto.localhost", "/stored/object-1");
    const auto untrusted = url("localhost", "/stored/object-1");
    answer([&](const kelto_test::TestRequest& request) {
        kelto_test::TestResponse response;
        if (request.path == "/to-trusted") {
            response.status = 302;
            response.headers = {{"Location", trusted}};
        } else if (request.path == "/to-untrusted") {
            response.status = 307;
            response.headers = {{"Location", untrusted}};
        } else if (request.path.starts_with("/loop")) {
            response.status = 301;
            response.headers = {
                {"Location", "/loop" + std::to_string(std::stoi(request.path.substr(5)) + 1)}};
        } else {
            response.body = body;
        }
        return response;
    });

    auto followed = download(url("updates.kelto.localhost", "/to-trusted"));
    ASSERT_TRUE(followed) << followed.error();
    EXPECT_EQ(*followed, (updates() / "to-trusted").string());
    EXPECT_EQ(read(*followed), body);

    auto refused = download(url("updates.kelto.localhost", "/to-untrusted"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "refusing to download an update from an untrusted host");

    auto requests_before_loop = m_server.requests().size();
    auto looping = download(url("updates.kelto.localhost", "/loop0"));
    ASSERT_FALSE(looping);
    EXPECT_EQ(looping.error(), "download failed: too many redirects");
    EXPECT_EQ(m_server.requests().size() - requests_before_loop, 21u);
    EXPECT_EQ(files_in_updates(), std::vector<std::string>{"to-trusted"});
}

/// In the child of a death test: downloads past a file-size limit, as onto a full disk, and
/// prints the reply.
[[noreturn]] void download_past_a_size_limit() {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256 * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string reply;
    {
        kelto_test::TestApp app;
        kelto_test::TlsServer server([](const kelto_test::TestRequest&) {
            kelto_test::TestResponse response;
            response.body = body_of(1'000'000);
            return response;
        });
        auto engine = platform::HttpEngine::create({server.certificate_pem(), {}});
        app.core().http = engine->get();
        auto path = kelto_test::run_task(
            app.app(),
            update_download(app.app(), server.url("kelto.localhost", "/setup"), {"kelto.localhost", ""}));
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(app.data_dir() / "updates"))
            left.push_back(entry.path().filename());
        reply = (path ? "succeeded" : path.error()) + ", files left: " + std::to_string(left.size());
        engine->reset();
    }
    std::fprintf(stderr, "reply: %s\n", reply.c_str());
    std::exit(0);
}

TEST(UpdateDownloadDeathTest, AFullDiskGivesTheSystemsText) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(download_past_a_size_limit(), ::testing::ExitedWithCode(0),
                "reply: File too large, files left: 0");
}

}  // namespace
}  // namespace kelto_lib::updater
