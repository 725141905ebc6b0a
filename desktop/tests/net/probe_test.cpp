/*
 * Runs probe_connectivity through the real HTTP engine against a local TLS server. The server's
 * handler decides per path whether to answer, hang up or delay, and tests steer it through the
 * fixture's fields before calling probe(). Afterwards they compare the returned status with the
 * requests the server recorded, which shows both the verdict and the path taken to it.
 */
#include "net/probe.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "support/run_task.hpp"
#include "support/test_app.hpp"
#include "support/tls_server.hpp"

namespace kelto_lib::net {
namespace {

using namespace std::chrono_literals;

/// The API and both fallbacks on one TLS server; each path answers, or hangs up, as set.
class ProbeOverTls : public ::testing::Test {
protected:
    ProbeOverTls()
        : m_server([this](const kelto_test::TestRequest& request) {
              // The handler and set_down share m_down, so both hold the mutex while using it.
              std::lock_guard lock(m_mutex);
              kelto_test::TestResponse response;
              // A path listed in m_down loses its connection without a response. That is a
              // transport failure, unlike an error status, which still counts as an answer.
              response.hang_up_without_answer = m_down.count(request.path) > 0;
              response.status = request.path == "/"               ? m_api_status
                                : request.path == "/generate_204" ? 204
                                                                  : 200;
              // Just the API's path is delayed, so the fallbacks stay quick in the timeout test.
              if (request.path == "/") response.delay_head = m_api_delay;
              return response;
          }) {
        // The engine is given the test server's own certificate, which no public authority has
        // signed.
        auto engine = platform::HttpEngine::create({m_server.certificate_pem(), {}});
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // so a failed setup is thrown instead.
        if (!engine) throw std::runtime_error(engine.error());
        m_engine = std::move(*engine);
        settings.api_endpoint = m_server.url("api.kelto.localhost", "");
        settings.probe_urls = {m_server.url("probe.kelto.localhost", "/generate_204"),
                               m_server.url("probe.kelto.localhost", "/cdn-cgi/trace")};
    }

    void set_down(std::set<std::string> paths) {
        std::lock_guard lock(m_mutex);
        m_down = std::move(paths);
    }
    // Blocks until the probe is done, so the status and the server's request list can be compared
    // right after it.
    NetStatus probe() { return kelto_test::run_task(m_app.app(), probe_connectivity(settings, *m_engine)); }
    std::vector<std::string> requested() const {
        std::vector<std::string> seen;
        for (const auto& request : m_server.requests()) seen.push_back(request.method + " " + request.path);
        return seen;
    }

    // Tests may still change the settings after construction, because probe() reads them when it
    // is called.
    ProbeSettings settings;
    kelto_test::TestApp m_app;
    std::mutex m_mutex;
    std::set<std::string> m_down;
    // An error status by default: the probe asks whether the API can be reached, not whether it is
    // healthy.
    int m_api_status = 503;
    std::chrono::milliseconds m_api_delay{0};
    // Declared after the mutex and the fields its handler reads. Members are destroyed in reverse
    // order, so the server goes before the data it uses, and the engine goes before the server.
    kelto_test::TlsServer m_server;
    std::unique_ptr<platform::HttpEngine> m_engine;
};

TEST_F(ProbeOverTls, AnyAnswerOfTheApiCountsAsReachable) {
    auto status = probe();
    EXPECT_TRUE(status.online);
    EXPECT_TRUE(status.api_reachable);
    EXPECT_TRUE(status.latency_ms.has_value());
    EXPECT_FALSE(status.error.has_value());
    EXPECT_EQ(status.endpoint, settings.api_endpoint);
    // A single HEAD request: once the API answers, no fallback is contacted.
    EXPECT_EQ(requested(), std::vector<std::string>{"HEAD /"});
}

TEST_F(ProbeOverTls, TheFirstFallbackThatAnswersEndsTheProbe) {
    set_down({"/"});
    auto status = probe();
    EXPECT_TRUE(status.online);
    EXPECT_FALSE(status.api_reachable);
    EXPECT_FALSE(status.latency_ms.has_value());
    // The error text comes from the engine, so the test requires that there is one without fixing
    // its wording.
    ASSERT_TRUE(status.error.has_value());
    EXPECT_FALSE(status.error->empty());
    EXPECT_EQ(requested(), (std::vector<std::string>{"HEAD /", "HEAD /generate_204"}));
    // Each request had a connection of its own.
    EXPECT_EQ(m_server.connections_accepted(), 2u);
}

TEST_F(ProbeOverTls, WithNothingAnsweringBothFallbacksAreTriedTwice) {
    set_down({"/", "/generate_204", "/cdn-cgi/trace"});
    auto status = probe();
    EXPECT_FALSE(status.online);
    EXPECT_FALSE(status.api_reachable);
    // Five requests: the API once, then two rounds of both fallbacks. A failed API is not retried
    // in the second round.
    EXPECT_EQ(requested(), (std::vector<std::string>{"HEAD /", "HEAD /generate_204", "HEAD /cdn-cgi/trace",
                                                     "HEAD /generate_204", "HEAD /cdn-cgi/trace"}));
}

TEST_F(ProbeOverTls, AnApiSlowerThanTheLimitIsUnreachable) {
    // The server holds its answer for 1s against a limit of 200 ms, a gap wide enough that a slow
    // machine does not turn the timeout into an answer.
    settings.request_timeout = 200ms;
    m_api_delay = 1s;
    auto status = probe();
    EXPECT_FALSE(status.api_reachable);
    ASSERT_TRUE(status.error.has_value());
    EXPECT_NE(status.error->find("timed out"), std::string::npos) << *status.error;
}

}  // namespace
}  // namespace kelto_lib::net
