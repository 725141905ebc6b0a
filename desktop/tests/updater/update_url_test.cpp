#include "updater/update_url.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kelto_lib::updater {
namespace {

const UpdateSettings settings{"kelto.app", "storage.googleapis.com"};

struct TrustCase {
    const char* url;
    bool trusted;
};

TEST(IsTrustedUpdateUrl, AcceptsOnlyTheDomainItsSubdomainsAndTheStorageHost) {
    const TrustCase cases[] = {
        {"https://kelto.app/setup.exe", true},
        {"https://downloads.kelto.app/setup.exe", true},
        {"https://a.b.c.kelto.app/setup.exe", true},
        {"https://storage.googleapis.com/kelto/setup.exe", true},
        {"https://kelto.app:8443/setup.exe", true},
        {"https://kelto.app", true},
        {"https://kelto.app?x=1", true},
        {"https://user:secret@kelto.app/setup.exe", true},
        {"https://evilkelto.app/setup.exe", false},
        {"https://kelto.app.evil.com/setup.exe", false},
        {"https://sub.storage.googleapis.com/setup.exe", false},
        {"http://kelto.app/setup.exe", false},
        {"HTTPS://kelto.app/setup.exe", false},
        {"https://KELTO.app/setup.exe", false},
        {"ftp://kelto.app/setup.exe", false},
        {"https://kelto.app@evil.com/setup.exe", false},
        {"https://evil.com?@kelto.app/", false},
        {"https://evil.com#@kelto.app/", false},
        {"https://evil.com\\@kelto.app/", false},
        // libcurl reads the host of this one as evil.com.
        {"https://kelto.app\\@evil.com/", false},
        {"https:///setup.exe", false},
        {"https://:443/setup.exe", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_trusted_update_url(c.url, settings), c.trusted) << c.url;
}

// The engine reads a URL up to its first NUL byte, so the part before it is where it goes.
TEST(IsTrustedUpdateUrl, RefusesAUrlHoldingANulByte) {
    using namespace std::string_literals;
    for (const auto& url : {"https://downloads\0.kelto.app/setup.exe"s, "https://user@evil.com\0.kelto.app/"s,
                            "https://kelto.app/setup.exe\0"s})
        EXPECT_FALSE(is_trusted_update_url(url, settings)) << url.substr(0, url.find('\0'));
    EXPECT_EQ(update_file_name("https://kelto.app/setup\0.exe"s), "kelto-update");
}

TEST(IsTrustedUpdateUrl, EmptySettingsTrustNothing) {
    const UpdateSettings empty{"", ""};
    EXPECT_FALSE(is_trusted_update_url("https://x./setup.exe", empty));
    EXPECT_FALSE(is_trusted_update_url("https://kelto.app/setup.exe", empty));
}

TEST(UpdateFileName, TakesTheLastPieceWithoutItsQuery) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://kelto.app/releases/kelto-2.3.0-setup.exe", "kelto-2.3.0-setup.exe"},
        {"https://kelto.app/setup.exe?token=a/b", "b"},
        {"https://kelto.app/setup.exe?token=1", "setup.exe"},
        {"https://kelto.app/setup.exe#part", "setup.exe#part"},
        {"https://kelto.app/releases/", "kelto-update"},
        {"https://kelto.app/?download=1", "kelto-update"},
        {"https://kelto.app/.", "kelto-update"},
        {"https://kelto.app/..", "kelto-update"},
        {"https://kelto.app/a\\b.exe", "kelto-update"},
        {"https://kelto.app/c:setup.exe", "kelto-update"},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(update_file_name(url), name) << url;
}

TEST(UpdateSettings, ComeFromTheDeployment) {
    Deployment deployment;
    deployment.platform_domain = "kelto.app";
    deployment.update_storage_host = "storage.googleapis.com";
    auto built = update_settings(deployment);
    EXPECT_EQ(built.platform_domain, "kelto.app");
    EXPECT_EQ(built.storage_host, "storage.googleapis.com");
}

}  // namespace
}  // namespace kelto_lib::updater
