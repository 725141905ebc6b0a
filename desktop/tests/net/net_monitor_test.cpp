/*
 * Tests when a change in connectivity is announced and how long the monitor waits between probes.
 * The first test checks monitor_step as a plain decision from the previous and current verdict.
 * The second runs net_monitor_loop on the test app's executor with scripted probe results, then
 * compares the emitted events and the verdict left in NetState.
 */
#include "net/net_monitor.hpp"

#include <gtest/gtest.h>

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <atomic>

#include "support/test_app.hpp"

namespace kelto_lib::net {
namespace {

using namespace std::chrono_literals;

TEST(MonitorStep, BroadcastsOnlyAChangedVerdictAndWaitsByVerdict) {
    const MonitorPeriods periods;
    struct Case {
        std::optional<bool> previous;
        bool online;
        bool broadcast;
        std::chrono::milliseconds pause;
    };
    // No previous verdict counts as a change, so the first result is broadcast either way. The
    // pause follows the current verdict alone: 20s when online, 5s when offline.
    const Case cases[] = {
        {std::nullopt, true, true, 20s}, {std::nullopt, false, true, 5s}, {true, true, false, 20s},
        {false, false, false, 5s},       {true, false, true, 5s},         {false, true, true, 20s},
    };
    for (const auto& c : cases) {
        auto step = monitor_step(c.previous, c.online, periods);
        EXPECT_EQ(step.broadcast, c.broadcast);
        EXPECT_EQ(step.pause, c.pause);
    }
}

TEST(NetMonitorLoop, BroadcastsTheFirstVerdictAndThenOnlyChanges) {
    kelto_test::TestApp test_app;
    auto app = test_app.app();
    // NetState is registered before the loop is started, because the verdict is read back from it
    // at the end.
    test_app.core().state.manage<NetState>();

    // online, online, offline but the API down while a fallback answers, offline, online, ...
    const std::vector<NetStatus> script = {
        {true, true, "api", 1, 3, std::nullopt},        {true, true, "api", 2, 4, std::nullopt},
        {true, false, "api", 3, std::nullopt, "down"},  {false, false, "api", 4, std::nullopt, "down"},
        {false, false, "api", 5, std::nullopt, "down"}, {true, true, "api", 6, 5, std::nullopt},
    };
    // The loop's probes increment the counter while the test thread polls it, hence an atomic,
    // shared by pointer between the copies of the lambda.
    auto probes = std::make_shared<std::atomic<std::size_t>>(0);
    Probe probe = [script, probes]() -> asio::awaitable<NetStatus> {
        auto index = probes->fetch_add(1);
        // Past the end of the script the last entry repeats, so the loop can keep probing without
        // producing another change.
        co_return script[std::min(index, script.size() - 1)];
    };
    asio::co_spawn(app.executor(), net_monitor_loop(app, probe, MonitorPeriods{2ms, 1ms}), asio::detached);

    // Three events are awaited first, then two probes beyond the script, which gives a wrong
    // fourth event time to appear before the exact count is checked.
    ASSERT_TRUE(test_app.wait_for_events("net://status", 3, 5s));
    while (probes->load() < script.size() + 2) std::this_thread::sleep_for(1ms);
    auto events = test_app.events_named("net://status");
    ASSERT_EQ(events.size(), 3u);
    // The online values run true, true, true, false, false, true, so changes fall on entries 1, 4
    // and 6. Entry 3 loses the API but stays online through a fallback and emits nothing.
    EXPECT_EQ(events[0].payload["checkedAt"], 1);
    EXPECT_EQ(events[1].payload["checkedAt"], 4);
    EXPECT_EQ(events[2].payload["checkedAt"], 6);
    EXPECT_EQ(events[1].payload["online"], false);

    // The outer check covers access to the state, the inner optional the verdict itself, which
    // would be empty had no probe been stored.
    auto stored = app.state<NetState>()->online.with([](std::optional<bool>& online) { return online; });
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, std::optional<bool>(true));
}

}  // namespace
}  // namespace kelto_lib::net
