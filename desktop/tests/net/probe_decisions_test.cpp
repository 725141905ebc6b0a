/*
 * Pins down the order of requests in run_probe and the status it builds, without a network or real
 * waiting. FakeNetwork passes in its own send and pause functions, which log their calls and
 * return at once, so a whole probe finishes within one run of a local io_context. The table test
 * compares that log and the resulting fields case by case. The remaining tests cover the JSON form
 * and the settings derived from a Deployment.
 */
#include <gtest/gtest.h>

#include <asio/co_spawn.hpp>
#include <asio/io_context.hpp>
#include <set>

#include "net/probe.hpp"

namespace kelto_lib::net {
namespace {

/// Records every request and pause of one probe; the URLs in `answering` get a response.
struct FakeNetwork {
    std::set<std::string> answering;
    std::vector<std::string> calls;  // URLs, and "pause <ms>" for each pause

    // Runs one probe to completion on the calling thread. run() returns when no work is left, and
    // by then the completion handler has filled result, so it can be dereferenced.
    NetStatus probe(const ProbeSettings& settings) {
        asio::io_context context;
        std::optional<NetStatus> result;
        // A coroutine lambda reaches its captures through the lambda object, which must outlive
        // the coroutine. Both send and pause stay in scope until context.run() has returned.
        auto send = [this](std::string url) -> asio::awaitable<Expected<Done>> {
            calls.push_back(url);
            if (answering.count(url)) co_return Done{};
            co_return fail("Could not connect to server");
        };
        // The duration is logged rather than waited for, which keeps the tests fast and makes the
        // pause's place in the order checkable.
        auto pause = [this](std::chrono::milliseconds duration) -> asio::awaitable<void> {
            calls.push_back("pause " + std::to_string(duration.count()));
            co_return;
        };
        asio::co_spawn(context, run_probe(settings, send, pause),
                       [&](std::exception_ptr failure, NetStatus status) {
                           // Rethrowing here carries an exception from the probe out of
                           // context.run() and into the test, instead of leaving result empty.
                           if (failure) std::rethrow_exception(failure);
                           result = std::move(status);
                       });
        context.run();
        return *result;
    }
};

const ProbeSettings settings{"https://api.kelto.app", {"https://a/generate_204", "https://b/cdn-cgi/trace"}};

struct DecisionCase {
    const char* name;
    std::set<std::string> answering;
    std::vector<std::string> calls;
    bool online;
    bool api_reachable;
};

TEST(RunProbe, TriesTheApiThenEachFallbackThenAllAgainAfterAPause) {
    const std::string api = settings.api_endpoint, first = settings.probe_urls[0],
                      second = settings.probe_urls[1];
    // When nothing answers, the log reads API, first, second, pause of 900 ms, first, second: the
    // second round covers the fallbacks and does not ask the API again. In the second case both
    // fallbacks would answer, yet the log ends at the first.
    const DecisionCase cases[] = {
        {"api answers", {api, first}, {api}, true, true},
        {"first fallback answers", {first, second}, {api, first}, true, false},
        {"second fallback answers", {second}, {api, first, second}, true, false},
        {"nothing answers", {}, {api, first, second, "pause 900", first, second}, false, false},
    };
    for (const auto& c : cases) {
        // A new network per case starts with an empty call log.
        FakeNetwork network{c.answering, {}};
        auto status = network.probe(settings);
        EXPECT_EQ(network.calls, c.calls) << c.name;
        EXPECT_EQ(status.online, c.online) << c.name;
        EXPECT_EQ(status.api_reachable, c.api_reachable) << c.name;
        // Latency and error are complementary and depend on the API alone. A probe saved by a
        // fallback is online, yet has no latency and still carries the API's error.
        EXPECT_EQ(status.latency_ms.has_value(), c.api_reachable) << c.name;
        EXPECT_EQ(status.error.has_value(), !c.api_reachable) << c.name;
        EXPECT_EQ(status.error.value_or(""), c.api_reachable ? "" : "Could not connect to server") << c.name;
        // The endpoint stays the API's address even when a fallback gave the answer.
        EXPECT_EQ(status.endpoint, api) << c.name;
        EXPECT_GT(status.checked_at, 0u) << c.name;
    }
}

TEST(NetStatusJson, HasAllSixKeysInOrder) {
    NetStatus offline{false,         false,        "https://api.kelto.app",
                      1700000000123, std::nullopt, "Timeout was reached"};
    // Comparing the dumped text rather than parsed values also fixes the key order, and shows that
    // absent values are written as null instead of being left out. The timestamp is too large for
    // 32 bits, so a narrowing conversion would show up here.
    EXPECT_EQ(
        to_json(offline).dump(),
        R"({"online":false,"apiReachable":false,"endpoint":"https://api.kelto.app","checkedAt":1700000000123,)"
        R"("latencyMs":null,"error":"Timeout was reached"})");
    NetStatus online{true, true, "https://api.kelto.app", 5, 42, std::nullopt};
    EXPECT_EQ(
        to_json(online).dump(),
        R"({"online":true,"apiReachable":true,"endpoint":"https://api.kelto.app","checkedAt":5,"latencyMs":42,"error":null})");
}

TEST(ProbeSettings, ComeFromTheDeploymentWithASixSecondLimit) {
    Deployment deployment;
    deployment.api_origin = "https://api.kelto.app";
    deployment.probe_urls = {"https://a/generate_204", "https://b/cdn-cgi/trace"};
    auto built = probe_settings(deployment);
    EXPECT_EQ(built.api_endpoint, deployment.api_origin);
    EXPECT_EQ(built.probe_urls, deployment.probe_urls);
    // The deployment sets no timeout, so this value comes from probe_settings or the default of
    // the struct.
    EXPECT_EQ(built.request_timeout, std::chrono::seconds(6));
}

}  // namespace
}  // namespace kelto_lib::net
