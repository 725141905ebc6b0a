#include "lib/dispatch.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "support/test_app.hpp"

namespace {

using kelto_lib::dispatch_command;
using kelto_lib::Json;
using kelto_lib::shell::CommandRuns;
using kelto_test::call_and_wait;

TEST(CommandNames, MatchExactlyAndKnowHowTheyRun) {
    struct Case {
        const char* name;
        std::optional<CommandRuns> runs;
    };
    const Case cases[] = {
        {"net_probe", CommandRuns::task},
        {"hardware_capabilities", CommandRuns::sync},
        {"open_external", CommandRuns::sync},
        {"update_download", CommandRuns::task},
        {"update_install", CommandRuns::task},
        {"usb_scanner_request_access", CommandRuns::sync},
        {"print_page_setup", CommandRuns::sync},
        {"Net_probe", std::nullopt},
        {"net_probe ", std::nullopt},
        {"net_prob", std::nullopt},
        {"update_installs", std::nullopt},
        {"", std::nullopt},
        {"usb_scanner_request_access_", std::nullopt},
        {"fetch|fetch", std::nullopt},
    };
    kelto_test::TestApp app;
    for (const auto& [name, runs] : cases) {
        EXPECT_EQ(kelto_lib::command_runs(name), runs) << name;
        if (runs) continue;
        bool replied = false;
        kelto_lib::shell::CommandCall call{name, Json::object(), app.app(),
                                           kelto_lib::shell::Reply([&](auto) { replied = true; })};
        EXPECT_FALSE(dispatch_command(std::move(call))) << name;
        EXPECT_FALSE(replied) << name;
    }
}

TEST(SyncCommands, ReplyBeforeTheDispatchReturns) {
    kelto_test::TestApp app;
    std::optional<kelto_lib::Expected<Json>> reply;
    kelto_lib::shell::CommandCall call{
        "hardware_capabilities", Json::object(), app.app(),
        kelto_lib::shell::Reply([&](auto result) { reply = std::move(result); })};
    ASSERT_TRUE(dispatch_command(std::move(call)));
    ASSERT_TRUE(reply.has_value());
    ASSERT_TRUE(reply->has_value());
    EXPECT_EQ(reply->value().dump(),
              R"({"qrScanner":true,"fingerprint":true,"cardReader":false,"labelPrinter":false})");
}

TEST(SyncCommands, UsbAccessIsGrantedEveryTime) {
    kelto_test::TestApp app;
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto outcome = call_and_wait(dispatch_command, app.app(), "usb_scanner_request_access");
        ASSERT_TRUE(outcome.reply && outcome.reply->has_value());
        EXPECT_EQ(outcome.reply->value(), Json("granted"));
    }
}

TEST(SyncCommands, PrintPageSetupGivesTheDialogItsPaperAndRefusesOthers) {
    kelto_test::TestApp app;
    std::vector<kelto_lib::platform::Paper> set;
    app.app().core().hooks.set_paper = [&set](kelto_lib::platform::Paper paper) { set.push_back(paper); };
    for (const char* paper : {"a4-landscape", "till-80mm", "a4-portrait"}) {
        auto outcome = call_and_wait(dispatch_command, app.app(), "print_page_setup", {{"paper", paper}});
        ASSERT_TRUE(outcome.reply && outcome.reply->has_value()) << paper;
    }
    using kelto_lib::platform::Paper;
    EXPECT_EQ(set, (std::vector{Paper::a4_landscape, Paper::till_80mm, Paper::a4_portrait}));

    for (const Json& args : {Json{{"paper", "letter"}}, Json{{"paper", "A4-portrait"}}, Json::object()}) {
        auto outcome = call_and_wait(dispatch_command, app.app(), "print_page_setup", args);
        ASSERT_TRUE(outcome.reply.has_value()) << args.dump();
        EXPECT_FALSE(outcome.reply->has_value()) << args.dump();
    }
    EXPECT_EQ(set.size(), 3u);
}

TEST(ArgumentExtraction, FailuresNameTheCommandAndTheKeyAndTheBodyDoesNotRun) {
    struct Case {
        const char* command;
        Json args;
        std::string failure;
    };
    const Case cases[] = {
        {"open_external", Json::object(),
         "invalid args `url` for command `open_external`: command open_external missing required key url"},
        {"open_external", {{"url", 42}}, "invalid args `url` for command `open_external`: expected a string"},
        {"open_external", {{"url", "mailto:office@school.example"}}, "only http(s) links can be opened"},
        {"update_install",
         {{"path", nullptr}},
         "invalid args `path` for command `update_install`: expected a string"},
        {"update_download", Json::object(),
         "invalid args `url` for command `update_download`: command update_download missing required key "
         "url"},
    };
    kelto_test::TestApp app;
    for (const auto& [command, args, failure] : cases) {
        auto outcome = call_and_wait(dispatch_command, app.app(), command, args);
        ASSERT_TRUE(outcome.recognised) << command;
        ASSERT_TRUE(outcome.reply.has_value()) << command;
        ASSERT_FALSE(outcome.reply->has_value()) << command;
        EXPECT_EQ(outcome.reply->error(), failure);
    }
}

TEST(TaskCommands, ReplyFromTheRuntimeNotTheCallingThread) {
    kelto_test::TestApp app;
    std::mutex mutex;
    std::condition_variable replied;
    std::optional<std::thread::id> reply_thread;
    kelto_lib::shell::CommandCall call{"update_install", Json::object(), app.app(),
                                       kelto_lib::shell::Reply([&](auto) {
                                           std::lock_guard lock(mutex);
                                           reply_thread = std::this_thread::get_id();
                                           replied.notify_all();
                                       })};
    ASSERT_TRUE(dispatch_command(std::move(call)));
    std::unique_lock lock(mutex);
    ASSERT_TRUE(replied.wait_for(lock, std::chrono::seconds(10), [&] { return reply_thread.has_value(); }));
    EXPECT_NE(*reply_thread, std::this_thread::get_id());
}

}  // namespace
