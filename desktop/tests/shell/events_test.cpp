/*
 * Drives the event hub as a page would, through the builtins registered for the window "main", and
 * collects the scripts it would run in that page. A broadcast becomes one script when the event
 * has a listener and none otherwise, so the tests mostly count scripts. The rules for event names
 * and the repair of broken text in an emitted payload are checked as well.
 */
#include "shell/events.hpp"

#include <gtest/gtest.h>

#include "support/test_app.hpp"

namespace {

using kelto_lib::Expected;
using kelto_lib::Json;
using namespace kelto_lib::shell;

TEST(EventNames, AreLettersDigitsAndFewMarks) {
    for (const char* name :
         {"net://status", "hardware://usb-scanner-status", "updater://progress", "a_b", "x"})
        EXPECT_TRUE(is_valid_event_name(name)) << name;
    // The name ends up inside a script as a quoted string, so quotes, brackets and line breaks are
    // refused, as are spaces and letters outside ASCII.
    for (const char* name : {"", "net status", "a\"b", "a);alert(1);(", "é", "a\nb"})
        EXPECT_FALSE(is_valid_event_name(name)) << name;
}

class EventFixture : public ::testing::Test {
protected:
    // The hub's output is captured here instead of reaching a web view; scripts is declared before
    // hub, so it exists first and is destroyed later.
    EventFixture() : hub([this](std::string script) { scripts.push_back(std::move(script)); }) {
        register_event_builtins(registry, hub, "main");
    }

    // Runs a builtin and returns its answer directly. This works only for builtins that reply
    // before they return, because the optional is read straight after the call.
    Expected<Json> call(const std::string& command, Json args) {
        std::optional<Expected<Json>> reply;
        (*registry.find(command))(
            CommandCall{command, std::move(args), app.app(),
                        Reply([&](Expected<Json> result) { reply = std::move(result); })});
        return *reply;
    }

    kelto_test::TestApp app;
    std::vector<std::string> scripts;
    EventHub hub;
    BuiltinRegistry registry;
};

TEST_F(EventFixture, BroadcastsReachThePageOnlyWhileItListens) {
    hub.broadcast("net://status", R"({"online":true})");
    EXPECT_TRUE(scripts.empty());

    auto first = call("event|listen", {{"event", "net://status"}});
    auto second = call("event|listen", {{"event", "net://status"}});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->get<std::uint64_t>(), second->get<std::uint64_t>());
    hub.broadcast("net://status", R"({"online":true})");
    hub.broadcast("updater://progress", R"({"percent":1})");
    ASSERT_EQ(scripts.size(), 1u);
    // The `&&` makes the script do nothing in a page that has not defined the receiving function.
    EXPECT_EQ(scripts[0],
              R"(window.__KELTO_EVENT__&&window.__KELTO_EVENT__("net://status",{"online":true}))");

    ASSERT_TRUE(call("event|unlisten", {{"event", "net://status"}, {"eventId", *first}}));
    hub.broadcast("net://status", "{}");
    EXPECT_EQ(scripts.size(), 2u);  // the second listener still hears it
    ASSERT_TRUE(call("event|unlisten", {{"event", "net://status"}, {"eventId", *second}}));
    hub.broadcast("net://status", "{}");
    EXPECT_EQ(scripts.size(), 2u);
}

TEST_F(EventFixture, AReplacedPageTakesItsListenersAlong) {
    ASSERT_TRUE(call("app|listen", {{"event", "net://status"}}));
    hub.forget_listeners();
    hub.broadcast("net://status", "{}");
    EXPECT_TRUE(scripts.empty());
}

TEST_F(EventFixture, ThePageEmitsToItselfAndToNoOtherWindow) {
    ASSERT_TRUE(call("event|listen", {{"event", "test://ping"}}));
    ASSERT_TRUE(call("event|emit", {{"event", "test://ping"}, {"payload", {{"n", 1}}}}));
    // A target other than "main" is accepted without an error but yields no script, which is why
    // three emits leave two scripts.
    ASSERT_TRUE(call("event|emit_to", {{"target", "elsewhere"}, {"event", "test://ping"}}));
    ASSERT_TRUE(call("event|emit_to", {{"target", "main"}, {"event", "test://ping"}}));
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_NE(scripts[0].find(R"("test://ping",{"n":1}))"), std::string::npos);
    // An emit without a payload delivers null.
    EXPECT_NE(scripts[1].find(R"("test://ping",null))"), std::string::npos);
}

TEST_F(EventFixture, BadArgumentsAreRefusedWithReasons) {
    EXPECT_EQ(
        call("event|listen", Json::object()).error(),
        "invalid args `event` for command `event|listen`: command event|listen missing required key event");
    EXPECT_EQ(call("event|emit", {{"event", "a\");alert(1);(\""}}).error(),
              "invalid event name `a\");alert(1);(\"`: only letters, digits and - / : _ are allowed");
    // The id is read as unsigned, so -1 is refused and not wrapped round to a huge number.
    EXPECT_EQ(call("event|unlisten", {{"event", "x"}, {"eventId", -1}}).error(),
              "invalid args `eventId` for command `event|unlisten`: expected an unsigned 64-bit integer");
    EXPECT_TRUE(scripts.empty());
}

TEST(AppEmit, ABroadcastOfBrokenTextIsRepairedNotThrown) {
    kelto_test::TestApp app;
    // The byte 0xff can never occur in UTF-8; it is replaced by U+FFFD, whose three bytes are ef
    // bf bd, and the rest of the text survives.
    app.app().emit("hardware://usb-scanner-status", {{"deviceName", "Scanner \xff"}});
    auto events = app.events_named("hardware://usb-scanner-status");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].payload["deviceName"], "Scanner \xef\xbf\xbd");
}

}  // namespace
