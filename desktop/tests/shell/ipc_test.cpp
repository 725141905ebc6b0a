/*
 * Follows a command message from its text to its reply: parsing and the secret, the caller's
 * origin and window, routing, and the JSON envelope that goes back. The router fixture puts
 * recording handlers behind a real IpcRouter and CommandThread. Program commands note their name
 * and thread as they run, which lets the tests compare order and threads afterwards. Replies come
 * back through futures, since a sync command answers from another thread.
 */
#include "shell/ipc.hpp"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <stdexcept>
#include <thread>

#include "support/test_app.hpp"

namespace {

using kelto_lib::Expected;
using kelto_lib::Json;
using namespace kelto_lib::shell;

const std::string secret(64, 'a');
// One wording serves a bad secret, a foreign page and a wrong window, so the answer does not tell
// the caller which check failed.
const std::string refused = "IPC message refused: only the application's top frame may call commands";

TEST(IpcMessages, AreCheckedForShapeAndSecret) {
    struct Case {
        std::string text;
        std::string failure;  // empty: accepted
    };
    // It has the right length and differs only in content, while "aaaa" in the table covers a
    // wrong length.
    const std::string wrong_secret(64, 'b');
    const Case cases[] = {
        {"{not json", "malformed IPC message: not JSON"},
        {"", "malformed IPC message: not JSON"},
        {"[1,2]", "malformed IPC message: expected an object"},
        {"42", "malformed IPC message: expected an object"},
        // The secret comes first: without it nothing else is looked at.
        {R"({"cmd":"hardware_capabilities"})", refused},
        {R"({"secret":")" + wrong_secret + R"(","cmd":"hardware_capabilities"})", refused},
        {R"({"secret":"aaaa","cmd":"hardware_capabilities"})", refused},
        {R"({"secret":42})", refused},
        {R"({"secret":")" + secret + R"("})", "malformed IPC message: `cmd` must be a non-empty string"},
        {R"({"secret":")" + secret + R"(","cmd":""})",
         "malformed IPC message: `cmd` must be a non-empty string"},
        {R"({"secret":")" + secret + R"(","cmd":7})",
         "malformed IPC message: `cmd` must be a non-empty string"},
        {R"({"secret":")" + secret + R"(","cmd":"x","args":[1]})",
         "malformed IPC message: `args` must be an object"},
        {R"({"secret":")" + secret + R"(","cmd":"x","args":"a"})",
         "malformed IPC message: `args` must be an object"},
        {R"({"secret":")" + secret + R"(","cmd":"x","args":null})", ""},
        {R"({"secret":")" + secret + R"(","cmd":"x","args":{"a":1}})", ""},
    };
    // The cases follow the order of the checks: JSON, object, secret, `cmd`, `args`. A message
    // with several faults reports the first, so a missing secret hides whatever else is wrong.
    for (const auto& [text, failure] : cases) {
        auto parsed = parse_ipc_message(text, secret);
        if (failure.empty()) {
            ASSERT_TRUE(parsed) << text << ": " << parsed.error();
            EXPECT_EQ(parsed->command, "x");
            // Handlers can count on an object: the case with null `args` arrives here as one too.
            EXPECT_TRUE(parsed->args.is_object());
        } else {
            ASSERT_FALSE(parsed) << text;
            EXPECT_EQ(parsed.error(), failure) << text;
        }
    }
}

TEST(IpcMessages, PagesOfTheOriginOnly) {
    EXPECT_TRUE(is_page_of_origin("kelto://localhost/en/u/dashboard/", "kelto://localhost"));
    EXPECT_TRUE(is_page_of_origin("kelto://localhost", "kelto://localhost"));
    // This address begins with the whole origin, so comparing prefixes is not enough; the origin
    // must be followed by a slash or by the end of the text.
    EXPECT_FALSE(is_page_of_origin("kelto://localhost.evil.example/", "kelto://localhost"));
    EXPECT_FALSE(is_page_of_origin("kelto://localhostx/", "kelto://localhost"));
    EXPECT_FALSE(is_page_of_origin("https://localhost/", "kelto://localhost"));
    EXPECT_FALSE(is_page_of_origin("", "kelto://localhost"));
}

TEST(IpcMessages, RepliesAreJsonEnvelopesEvenForBrokenText) {
    EXPECT_EQ(encode_reply(Json{{"a", 1}}), R"({"ok":{"a":1}})");
    EXPECT_EQ(encode_reply(Json(nullptr)), R"({"ok":null})");
    EXPECT_EQ(encode_reply(kelto_lib::fail("download failed: HTTP 404 Not Found")),
              R"({"error":"download failed: HTTP 404 Not Found"})");
    // The byte 0xff is not valid UTF-8 and would make a strict JSON dump throw; it goes out as
    // U+FFFD instead, so the caller still gets a reply.
    EXPECT_EQ(encode_reply(Json("scanner \xff")), "{\"ok\":\"scanner \xef\xbf\xbd\"}");
}

TEST(IpcMessages, SecretsAreFreshAndLong) {
    auto first = make_ipc_secret();
    EXPECT_EQ(first.size(), 64u);
    // Sixty-four hexadecimal digits stand for 32 bytes; lower case alone is accepted.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(first, make_ipc_secret());
}

/// A router over recording program commands and builtins, as the window would drive it.
class RouterFixture : public ::testing::Test {
protected:
    RouterFixture() {
        grant.windows = {"main"};
        // "app|hidden" is registered below but left out here, so the grant alone can be what stops
        // it.
        grant.commands = {"app|name", "app|boom"};
        builtins.add("app|name", answer([](const CommandCall&) -> Expected<Json> { return Json("Kelto"); }));
        builtins.add("app|boom", [](CommandCall) { throw std::runtime_error("broken handler"); });
        builtins.add("app|hidden", answer([](const CommandCall&) -> Expected<Json> { return Json("ran"); }));
        // Tells the router how a program command runs; nullopt means there is no such command.
        program.runs = [](std::string_view name) -> std::optional<CommandRuns> {
            if (name == "slow_sync" || name == "fast_sync") return CommandRuns::sync;
            if (name == "a_task") return CommandRuns::task;
            return std::nullopt;
        };
        program.dispatch = [this](CommandCall&& call) {
            {
                // The lock covers the notes only and is released before the sleep below. Held
                // through the sleep, it would block a_task, which records from the test's thread
                // while slow_sync is still busy.
                std::lock_guard lock(mutex);
                order.push_back(call.name);
                threads.push_back(std::this_thread::get_id());
            }
            if (call.name == "slow_sync") std::this_thread::sleep_for(std::chrono::milliseconds(200));
            call.reply.send(Json(call.name));
            return true;
        };
        // Built last, once the grant, the builtins and the program commands it is given have been
        // filled in.
        router.emplace(IpcRouterSettings{secret, "kelto://localhost", "main"}, app.app(), grant, builtins,
                       program, command_thread);
    }

    // Wraps the command in a message with the right secret and empty arguments, so that a refusal
    // comes from the caller or the command and not from the parsing.
    std::future<Expected<Json>> route(std::string command,
                                      IpcCaller caller = {"kelto://localhost/en/", "main"}) {
        // Shared with the reply, because a sync command may answer after this function has
        // returned.
        auto promise = std::make_shared<std::promise<Expected<Json>>>();
        auto future = promise->get_future();
        Json message = {{"secret", secret}, {"cmd", std::move(command)}, {"args", Json::object()}};
        router->route(caller, message.dump(),
                      Reply([promise](Expected<Json> result) { promise->set_value(std::move(result)); }));
        return future;
    }

    // Waits for the answer and gives its error text. A success turns into text as well, so an
    // unexpected one fails the comparison and shows its value.
    static std::string failure_of(std::future<Expected<Json>> future) {
        auto result = future.get();
        return result ? "succeeded with " + result->dump() : result.error();
    }

    kelto_test::TestApp app;
    Grant grant;
    BuiltinRegistry builtins;
    ProgramCommands program;
    CommandThread command_thread;
    std::optional<IpcRouter> router;
    std::mutex mutex;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
};

// A command that is unknown and one that exists without a grant get the same words, so a page
// cannot find out which commands exist.
TEST_F(RouterFixture, RefusesUnknownAndUngrantedCommandsByName) {
    EXPECT_EQ(failure_of(route("no_such_command")), "command no_such_command not found");
    EXPECT_EQ(failure_of(route("app|hidden")), "command app|hidden not found");
    EXPECT_EQ(failure_of(route("window|set_title")), "command window|set_title not found");
    EXPECT_EQ(route("app|name").get().value(), Json("Kelto"));
}

TEST_F(RouterFixture, RefusesCallersOutsideTheMainWindowsPrivatePages) {
    EXPECT_EQ(failure_of(route("app|name", {"https://ads.example/", "main"})), refused);
    EXPECT_EQ(failure_of(route("app|name", {"kelto://localhost/en/", "pop-up"})), refused);
    EXPECT_EQ(failure_of(route("fast_sync", {"about:blank", "main"})), refused);
    // Program commands record themselves when dispatched, so an empty list shows that fast_sync
    // was stopped before it ran.
    EXPECT_TRUE(order.empty());
}

TEST_F(RouterFixture, AThrowingHandlerFailsTheCallNotTheProgram) {
    EXPECT_EQ(failure_of(route("app|boom")), "internal error: broken handler");
    // A second call shows that the router still answers after the exception.
    EXPECT_EQ(route("app|name").get().value(), Json("Kelto"));
}

TEST_F(RouterFixture, SyncCommandsRunInOrderOnTheCommandThreadAndTasksAtOnce) {
    auto slow = route("slow_sync");
    auto fast = route("fast_sync");
    // The task is dispatched within the call, while the slow sync command still holds its thread.
    auto task = route("a_task");
    EXPECT_EQ(task.get().value(), Json("a_task"));
    // A wait of zero seconds only polls. The slow command sleeps 200 milliseconds, so the task has
    // to be answered within that time for this to hold.
    EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(fast.get().value(), Json("fast_sync"));
    EXPECT_EQ(slow.get().value(), Json("slow_sync"));

    std::lock_guard lock(mutex);
    // Maps each command to its place in the order and its thread. Both vectors grow under one
    // lock, so an index means the same call in each.
    std::map<std::string, std::pair<std::size_t, std::thread::id>> seen;
    for (std::size_t index = 0; index < order.size(); ++index) seen[order[index]] = {index, threads[index]};
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_LT(seen["slow_sync"].first, seen["fast_sync"].first);
    EXPECT_EQ(seen["slow_sync"].second, seen["fast_sync"].second);
    EXPECT_NE(seen["slow_sync"].second, std::this_thread::get_id());
    // The task ran inside route itself, on the thread that called it.
    EXPECT_EQ(seen["a_task"].second, std::this_thread::get_id());
}

}  // namespace
