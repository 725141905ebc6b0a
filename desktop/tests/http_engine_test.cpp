#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>

#include "platform/http.hpp"
#include "support/test_app.hpp"
#include "support/tls_server.hpp"

namespace kelto_lib::platform {
namespace {

using namespace std::chrono_literals;
using kelto_test::TestRequest;
using kelto_test::TestResponse;
using kelto_test::TlsServer;

struct Outcome {
    std::optional<HttpHead> head;
    std::string body;
    Expected<Done> done = fail("never finished");
};

/// Runs one transfer to its end. `on_chunk` may act on the engine as bytes arrive.
Outcome run(HttpEngine& engine, HttpRequest request,
            std::function<bool(HttpEngine&, TransferId, std::size_t)> on_chunk = nullptr) {
    auto outcome = std::make_shared<Outcome>();
    auto finished = std::make_shared<std::promise<void>>();
    auto id = std::make_shared<std::promise<TransferId>>();
    auto known_id = id->get_future().share();
    HttpCallbacks callbacks;
    callbacks.on_head = [outcome](const HttpHead& head) { outcome->head = head; };
    callbacks.on_data = [outcome, on_chunk, known_id, &engine](std::span<const std::uint8_t> bytes) {
        outcome->body.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return on_chunk ? on_chunk(engine, known_id.get(), outcome->body.size()) : true;
    };
    callbacks.on_done = [outcome, finished](Expected<Done> done) {
        outcome->done = std::move(done);
        finished->set_value();
    };
    id->set_value(engine.start(std::move(request), std::move(callbacks)));
    EXPECT_EQ(finished->get_future().wait_for(20s), std::future_status::ready);
    return *outcome;
}

std::unique_ptr<HttpEngine> engine_trusting(const TlsServer& server, std::filesystem::path jar = {}) {
    auto engine = HttpEngine::create({server.certificate_pem(), std::move(jar)});
    EXPECT_TRUE(engine) << (engine ? "" : engine.error());
    return std::move(*engine);
}

HttpRequest get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

std::string every_byte() {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
    return bytes;
}

TEST(HttpEngine, answers_with_status_headers_and_body) {
    TlsServer server([](const TestRequest&) {
        return TestResponse{.status = 201, .headers = {{"X-Answer", "42"}}, .body = "created"};
    });
    auto engine = engine_trusting(server);
    auto request = get(server.url("api.kelto.localhost", "/things?x=1"));
    request.headers = {{"X-Asked", "yes"}, {"X-Empty", ""}};
    auto outcome = run(*engine, request);

    ASSERT_TRUE(outcome.done) << outcome.done.error();
    ASSERT_TRUE(outcome.head);
    EXPECT_EQ(outcome.head->status, 201);
    EXPECT_EQ(kelto_test::header_value(outcome.head->headers, "x-answer"), "42");
    EXPECT_EQ(outcome.head->content_length, 7u);
    EXPECT_EQ(outcome.body, "created");
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.path, "/things?x=1");
    EXPECT_EQ(kelto_test::header_value(seen.headers, "x-asked"), "yes");
    bool empty_header_sent = false;
    for (const auto& [name, value] : seen.headers) empty_header_sent |= name == "X-Empty" && value.empty();
    EXPECT_TRUE(empty_header_sent);
}

TEST(HttpEngine, binary_bodies_travel_both_ways_for_every_method) {
    TlsServer server([](const TestRequest& request) {
        return TestResponse{.headers = {{"X-Method", request.method}}, .body = request.body};
    });
    auto engine = engine_trusting(server);
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
        auto request = get(server.url("kelto.localhost", "/echo"));
        request.method = method;
        request.body = every_byte();
        auto outcome = run(*engine, request);
        ASSERT_TRUE(outcome.done) << method << ": " << outcome.done.error();
        EXPECT_EQ(kelto_test::header_value(outcome.head->headers, "x-method"), method);
        EXPECT_EQ(outcome.body, every_byte()) << method;
    }
    for (const auto& seen : server.requests()) {
        EXPECT_EQ(kelto_test::header_value(seen.headers, "content-type"), "") << "no form type is invented";
        EXPECT_EQ(kelto_test::header_value(seen.headers, "expect"), "");
    }
}

TEST(HttpEngine, reuses_one_connection_unless_a_fresh_one_is_asked_for) {
    TlsServer server([](const TestRequest&) { return TestResponse{.body = "ok"}; });
    auto engine = engine_trusting(server);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run(*engine, get(server.url("kelto.localhost", "/"))).done);
    EXPECT_EQ(server.connections_accepted(), 1u);

    auto fresh = get(server.url("kelto.localhost", "/"));
    fresh.fresh_connection = true;
    ASSERT_TRUE(run(*engine, fresh).done);
    ASSERT_TRUE(run(*engine, fresh).done);
    EXPECT_EQ(server.connections_accepted(), 3u);

    ASSERT_TRUE(run(*engine, get(server.url("kelto.localhost", "/"))).done);
    EXPECT_EQ(server.connections_accepted(), 3u) << "the first connection is still pooled";
}

TEST(HttpEngine, reports_a_redirect_without_following_it) {
    TlsServer server([](const TestRequest&) {
        return TestResponse{.status = 302, .headers = {{"Location", "../next?page=2"}}, .body = "moved"};
    });
    auto engine = engine_trusting(server);
    auto outcome = run(*engine, get(server.url("kelto.localhost", "/a/b/c")));
    ASSERT_TRUE(outcome.done) << outcome.done.error();
    EXPECT_EQ(outcome.head->status, 302);
    EXPECT_EQ(outcome.head->redirect_url, server.url("kelto.localhost", "/a/next?page=2"));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpEngine, a_stalling_server_hits_the_whole_transfer_limit) {
    TlsServer server([](const TestRequest& request) {
        TestResponse response{.body = std::string(4000, 'x')};
        if (request.path == "/head") response.delay_head = 10s;
        if (request.path == "/body") response.chunk_size = 1000, response.chunk_delay = 10s;
        return response;
    });
    auto engine = engine_trusting(server);
    for (const char* path : {"/head", "/body"}) {
        auto request = get(server.url("kelto.localhost", path));
        request.timeout = 300ms;
        auto started = std::chrono::steady_clock::now();
        auto outcome = run(*engine, request);
        ASSERT_FALSE(outcome.done) << path;
        EXPECT_NE(outcome.done.error().find("timed out"), std::string::npos) << outcome.done.error();
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    }
}

TEST(HttpEngine, a_server_that_hangs_up_gives_a_failure) {
    TlsServer server([](const TestRequest& request) {
        TestResponse response{.body = std::string(100, 'x')};
        if (request.path == "/short") response.announced_length = 1000;
        if (request.path == "/silent") response.hang_up_without_answer = true;
        return response;
    });
    auto engine = engine_trusting(server);
    for (const char* path : {"/short", "/silent"}) {
        auto outcome = run(*engine, get(server.url("kelto.localhost", path)));
        ASSERT_FALSE(outcome.done) << path;
        EXPECT_FALSE(outcome.done.error().empty());
    }
    auto outcome = run(*engine, get(server.url("kelto.localhost", "/fine")));
    EXPECT_TRUE(outcome.done) << "the engine keeps working";
}

TEST(HttpEngine, a_transfer_can_be_cancelled_or_refused_mid_body) {
    TlsServer server([](const TestRequest&) {
        return TestResponse{.body = std::string(10'000, 'x'), .chunk_size = 1000, .chunk_delay = 100ms};
    });
    auto engine = engine_trusting(server);
    auto cancelled = run(*engine, get(server.url("kelto.localhost", "/")),
                         [](HttpEngine& running, TransferId id, std::size_t) {
                             running.cancel(id);
                             return true;
                         });
    ASSERT_FALSE(cancelled.done);
    EXPECT_EQ(cancelled.done.error(), "cancelled");
    EXPECT_LT(cancelled.body.size(), 10'000u);

    auto refused = run(*engine, get(server.url("kelto.localhost", "/")),
                       [](HttpEngine&, TransferId, std::size_t) { return false; });
    ASSERT_FALSE(refused.done);
    EXPECT_EQ(refused.done.error(), "aborted");
}

TEST(HttpEngine, certificates_are_checked) {
    TlsServer server([](const TestRequest&) { return TestResponse{}; });
    auto untrusting = HttpEngine::create({});
    ASSERT_TRUE(untrusting);
    auto outcome = run(**untrusting, get(server.url("kelto.localhost", "/")));
    ASSERT_FALSE(outcome.done);
    EXPECT_NE(outcome.done.error().find("certificate"), std::string::npos) << outcome.done.error();
    EXPECT_EQ(server.requests().size(), 0u);

    auto wrong_host =
        run(*engine_trusting(server), get("https://localhost:" + std::to_string(server.port()) + "/"));
    EXPECT_FALSE(wrong_host.done) << "the name must match the certificate";

    EXPECT_FALSE(
        HttpEngine::create({"-----BEGIN CERTIFICATE-----\nnot base64\n-----END CERTIFICATE-----\n", {}}));
}

TEST(HttpEngine, cookies_persist_owner_only_across_restarts) {
    TlsServer server([](const TestRequest& request) {
        TestResponse response;
        if (request.path == "/login")
            response.headers = {{"Set-Cookie", "session=abc123; Max-Age=3600; Path=/; Secure; HttpOnly"}};
        return response;
    });
    kelto_test::TestApp app;
    auto jar = app.data_dir() / "nested" / ".cookies";
    auto mode = [&] {
        struct stat info {};
        EXPECT_EQ(::stat(jar.c_str(), &info), 0);
        return info.st_mode & 0777;
    };
    auto with_cookies = [&](const char* path) {
        auto request = get(server.url("api.kelto.localhost", path));
        request.use_cookies = true;
        return request;
    };
    {
        auto engine = engine_trusting(server, jar);
        ASSERT_TRUE(run(*engine, with_cookies("/login")).done);
        EXPECT_EQ(mode(), 0600u);
    }
    ::chmod(jar.c_str(), 0644);
    auto engine = engine_trusting(server, jar);
    EXPECT_EQ(mode(), 0600u) << "a jar opened up by someone else is closed again at start";
    ASSERT_TRUE(run(*engine, with_cookies("/again")).done);
    ASSERT_TRUE(run(*engine, get(server.url("api.kelto.localhost", "/without"))).done);
    auto seen = server.requests();
    EXPECT_EQ(kelto_test::header_value(seen.at(1).headers, "cookie"), "session=abc123");
    EXPECT_EQ(kelto_test::header_value(seen.at(2).headers, "cookie"), "");
    engine->save_cookies();
    EXPECT_EQ(mode(), 0600u);
}

TEST(HttpEngine, many_transfers_run_at_once) {
    TlsServer server(
        [](const TestRequest& request) { return TestResponse{.body = request.path, .delay_head = 100ms}; });
    auto engine = engine_trusting(server);
    constexpr int count = 40;
    std::vector<std::future<Outcome>> outcomes;
    for (int i = 0; i < count; ++i)
        outcomes.push_back(std::async(std::launch::async, [&, i] {
            return run(*engine, get(server.url("kelto.localhost", "/" + std::to_string(i))));
        }));
    for (int i = 0; i < count; ++i) {
        auto outcome = outcomes[i].get();
        ASSERT_TRUE(outcome.done) << outcome.done.error();
        EXPECT_EQ(outcome.body, "/" + std::to_string(i));
    }
    EXPECT_GT(server.connections_accepted(), 1u) << "they ran side by side";
}

TEST(HttpEngine, ending_the_engine_ends_its_transfers) {
    TlsServer server([](const TestRequest&) { return TestResponse{.delay_head = 30s}; });
    auto engine = engine_trusting(server);
    std::promise<Expected<Done>> done;
    HttpCallbacks callbacks;
    callbacks.on_done = [&](Expected<Done> outcome) { done.set_value(std::move(outcome)); };
    engine->start(get(server.url("kelto.localhost", "/")), std::move(callbacks));
    while (server.requests().empty()) std::this_thread::sleep_for(10ms);
    engine.reset();
    auto outcome = done.get_future().get();
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), "cancelled");
}

TEST(HttpUrl, parses_as_the_connection_will) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
        bool userinfo;
        const char* normalised;
    };
    const Case cases[] = {
        {"https://API.Kelto.app/a/../b#frag", true, "api.kelto.app", 443, false, "https://API.Kelto.app/b"},
        {"https://api.kelto.app:8443", true, "api.kelto.app", 8443, false, "https://api.kelto.app:8443/"},
        {"http://api.kelto.app/x", true, "api.kelto.app", 80, false, "http://api.kelto.app/x"},
        {"https://api.kelto.app@evil.example/", true, "evil.example", 443, true, nullptr},
        {"https://user:pw@api.kelto.app/", true, "api.kelto.app", 443, true, nullptr},
        {"https://[::1]:9/", true, "[::1]", 9, false, nullptr},
        {"api.kelto.app/x", false, "", 0, false, nullptr},
        {"https://api.kelto.app:99999/", false, "", 0, false, nullptr},
        {"https://api.kelto.app/a b", false, "", 0, false, nullptr},
    };
    for (const auto& c : cases) {
        auto parsed = parse_url(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(parsed->host, c.host) << c.text;
        EXPECT_EQ(parsed->port, c.port) << c.text;
        EXPECT_EQ(parsed->has_userinfo, c.userinfo) << c.text;
        if (c.normalised) {
            EXPECT_EQ(parsed->text, c.normalised) << c.text;
        }
    }
}

TEST(HttpStatus, reason_phrases) {
    EXPECT_EQ(reason_phrase(200), "OK");
    EXPECT_EQ(reason_phrase(404), "Not Found");
    EXPECT_EQ(reason_phrase(308), "Permanent Redirect");
    EXPECT_EQ(reason_phrase(799), "<unknown status code>");
}

}  // namespace
}  // namespace kelto_lib::platform
