#include "shell/fetch.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>

#include "shell/base64.hpp"
#include "shell/builtins.hpp"
#include "support/test_app.hpp"
#include "support/tls_server.hpp"

namespace kelto_lib::shell {
namespace {

using namespace std::chrono_literals;
using kelto_test::header_value;
using kelto_test::TestRequest;
using kelto_test::TestResponse;
using platform::HttpHead;
using platform::HttpRequest;

const FetchScope production_scope{{"https://api.kelto.app/*", "https://storage.googleapis.com/*"}, {}};

std::string every_byte() {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
    return bytes;
}

TEST(FetchScope, admits_only_the_named_https_origins) {
    const char* allowed[] = {
        "https://api.kelto.app/auth/login",
        "https://API.Kelto.App/classroom/get-settings?x=1#top",
        "https://api.kelto.app",
        "https://api.kelto.app:443/x",
        "https://storage.googleapis.com/kelto-public/a.png",
    };
    for (const char* url : allowed) EXPECT_TRUE(check_scope(production_scope, url)) << url;

    const char* refused[] = {
        "https://evil.example/",
        "http://api.kelto.app/auth/login",
        "https://api.kelto.app.evil.example/",
        "https://evilapi.kelto.app/",
        "https://kelto.app/",
        "https://api.kelto.app:8443/",
        "https://api.kelto.app@evil.example/",
        "https://api.kelto.app:443@evil.example/",
        "https://user:secret@api.kelto.app/",
        "https://evil.example/#@api.kelto.app/",
        "https://evil.example\\@api.kelto.app/",
        "wss://api.kelto.app/",
        "file:///etc/passwd",
        "/auth/login",
    };
    for (const char* url : refused) {
        auto checked = check_scope(production_scope, url);
        ASSERT_FALSE(checked) << url << " went to " << checked->host;
        EXPECT_NE(checked.error().find(url), std::string::npos)
            << "the refusal names the URL: " << checked.error();
    }

    FetchScope with_deny = production_scope;
    with_deny.deny = {"https://api.kelto.app/admin/*"};
    EXPECT_FALSE(check_scope(with_deny, "https://api.kelto.app/admin/users"));
    EXPECT_TRUE(check_scope(with_deny, "https://api.kelto.app/auth/login"));
}

CommandCall fetch_call(Json args) {
    CommandCall call;
    call.name = "fetch|fetch";
    call.args = std::move(args);
    return call;
}

TEST(FetchRequest, reads_the_page_arguments) {
    auto request = page_request(
        production_scope,
        fetch_call({{"method", "post"},
                    {"url", "https://api.kelto.app/a#b"},
                    {"headers", Json::array({Json::array({"X-A", "1"}), Json::array({"Host", "evil"}),
                                             Json::array({"Content-Length", "1"})})},
                    {"body", base64_encode(every_byte())}}));
    ASSERT_TRUE(request) << request.error();
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->url, "https://api.kelto.app/a");
    EXPECT_EQ(request->headers, (platform::HttpHeaders{{"X-A", "1"}}))
        << "the connection's own headers are dropped";
    EXPECT_EQ(request->body, every_byte());
    EXPECT_TRUE(request->use_cookies);

    auto plain =
        page_request(production_scope, fetch_call({{"url", "https://api.kelto.app/"}, {"body", nullptr}}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->method, "GET");

    const Json refused[] = {
        {{"url", "https://api.kelto.app/"}, {"method", "GE T"}},
        {{"url", "https://api.kelto.app/"}, {"method", "connect"}},
        {{"url", "https://api.kelto.app/"},
         {"headers", Json::array({Json::array({"X-A", "1\r\nHost: evil"})})}},
        {{"url", "https://api.kelto.app/"}, {"headers", Json::array({Json::array({"Bad Name", "1"})})}},
        {{"url", "https://api.kelto.app/"}, {"headers", Json::object({{"X-A", "1"}})}},
        {{"url", "https://api.kelto.app/"}, {"headers", Json::array({Json::array({"X-A"})})}},
        {{"url", "https://api.kelto.app/"}, {"method", "POST"}, {"body", "not base64!"}},
        {{"url", "https://api.kelto.app/"}, {"method", "GET"}, {"body", "AAAA"}},
        {{"url", 7}},
        {{"method", "GET"}},
    };
    for (const auto& args : refused)
        EXPECT_FALSE(page_request(production_scope, fetch_call(args))) << args.dump();
}

HttpRequest request_to(std::string url, std::string method = "GET", std::string body = "") {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = {{"Authorization", "Bearer token"},
                       {"Cookie", "a=b"},
                       {"Content-Type", "application/json"},
                       {"locale", "fr"}};
    return request;
}

TEST(FetchRedirect, follows_as_a_browser_does) {
    struct Case {
        long status;
        const char* method;
        const char* method_after;
        bool body_kept;
    };
    const Case cases[] = {
        {303, "POST", "GET", false}, {303, "PUT", "GET", false},  {303, "HEAD", "HEAD", true},
        {302, "POST", "GET", false}, {301, "POST", "GET", false}, {302, "PUT", "PUT", true},
        {307, "POST", "POST", true}, {308, "PUT", "PUT", true},
    };
    for (const auto& c : cases) {
        auto current =
            request_to("https://api.kelto.app/a", c.method, c.method == std::string("HEAD") ? "" : "{}");
        HttpHead head{.status = c.status,
                      .headers = {},
                      .content_length = {},
                      .redirect_url = "https://api.kelto.app/b"};
        auto next = follow_redirect(production_scope, current, head, 0);
        ASSERT_TRUE(next && *next) << c.status << " " << c.method;
        const auto& request = **next;
        EXPECT_EQ(request.url, "https://api.kelto.app/b");
        EXPECT_EQ(request.method, c.method_after) << c.status << " " << c.method;
        EXPECT_EQ(request.body, c.body_kept ? current.body : "") << c.status << " " << c.method;
        EXPECT_EQ(header_value(request.headers, "content-type"), c.body_kept ? "application/json" : "");
        EXPECT_EQ(header_value(request.headers, "authorization"), "Bearer token") << "same origin keeps it";
    }
}

TEST(FetchRedirect, guards_every_hop) {
    auto current = request_to("https://api.kelto.app/a");
    auto head = [](long status, std::string to) {
        return HttpHead{.status = status, .headers = {}, .content_length = {}, .redirect_url = std::move(to)};
    };

    auto across =
        follow_redirect(production_scope, current, head(302, "https://storage.googleapis.com/f"), 0);
    ASSERT_TRUE(across && *across);
    EXPECT_EQ(header_value((*across)->headers, "authorization"), "");
    EXPECT_EQ(header_value((*across)->headers, "cookie"), "");
    EXPECT_EQ(header_value((*across)->headers, "locale"), "fr");

    auto away = follow_redirect(production_scope, current, head(307, "https://evil.example/steal"), 0);
    ASSERT_FALSE(away);
    EXPECT_EQ(away.error(), "URL outside the fetch scope: https://evil.example/steal");
    EXPECT_FALSE(follow_redirect(production_scope, current, head(301, "http://api.kelto.app/a"), 0));

    EXPECT_TRUE(follow_redirect(production_scope, current, head(302, "https://api.kelto.app/b"), 19));
    EXPECT_FALSE(follow_redirect(production_scope, current, head(302, "https://api.kelto.app/b"), 20));

    for (long final_status : {200L, 300L, 304L, 404L}) {
        auto final =
            follow_redirect(production_scope, current, head(final_status, "https://evil.example/"), 0);
        ASSERT_TRUE(final) << final_status;
        EXPECT_FALSE(*final) << final_status;
    }
    auto nowhere = follow_redirect(production_scope, current, head(302, ""), 0);
    ASSERT_TRUE(nowhere);
    EXPECT_FALSE(*nowhere);
}

/// The plug-in over a real engine and a TLS server on api.kelto.localhost and
/// storage.kelto.localhost; evil.kelto.localhost is the same server, trusted but out of scope.
class FetchPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        auto created = platform::HttpEngine::create({server.certificate_pem(), app.data_dir() / ".cookies"});
        ASSERT_TRUE(created) << created.error();
        engine = std::move(*created);
        app.core().http = engine.get();
        register_fetch_plugin(
            registry, app.app(),
            {{server.url("api.kelto.localhost", "/*"), server.url("storage.kelto.localhost", "/*")}, {}});
    }

    std::string api(std::string_view path) const { return server.url("api.kelto.localhost", path); }

    Expected<Json> call(std::string name, Json args) {
        auto dispatch = [&](CommandCall command) {
            const auto* handler = registry.find(command.name);
            if (!handler) return false;
            (*handler)(std::move(command));
            return true;
        };
        auto outcome = kelto_test::call_and_wait(dispatch, app.app(), std::move(name), std::move(args));
        EXPECT_TRUE(outcome.recognised);
        if (!outcome.reply) return fail("no reply in time");
        return *outcome.reply;
    }

    struct Whole {
        Json head;
        std::string body;
    };

    /// fetch, send and read to the end, as the page does.
    Expected<Whole> fetch(Json args) {
        auto rid = call("fetch|fetch", std::move(args));
        if (!rid) return rid.failure();
        auto head = call("fetch|send", {{"rid", *rid}});
        if (!head) return head.failure();
        Whole whole{*head, ""};
        while (true) {
            auto read = call("fetch|read_body", {{"rid", *rid}});
            if (!read) return read.failure();
            whole.body += *base64_decode((*read)["chunk"].get<std::string>());
            if ((*read)["done"].get<bool>()) return whole;
        }
    }

    std::function<TestResponse(const TestRequest&)> respond = [](const TestRequest&) {
        return TestResponse{};
    };
    kelto_test::TlsServer server{[this](const TestRequest& request) { return respond(request); }};
    kelto_test::TestApp app;
    std::unique_ptr<platform::HttpEngine> engine;
    BuiltinRegistry registry;
};

TEST_F(FetchPlugin, carries_binary_bodies_both_ways_and_reuses_the_connection) {
    respond = [](const TestRequest& request) {
        return TestResponse{.headers = {{"Content-Type", "application/octet-stream"}}, .body = request.body};
    };
    std::string large;
    while (large.size() < 3 * 1024 * 1024) large += every_byte();
    for (const auto& body : {every_byte(), large}) {
        auto whole = fetch({{"method", "PUT"}, {"url", api("/echo")}, {"body", base64_encode(body)}});
        ASSERT_TRUE(whole) << whole.error();
        EXPECT_EQ(whole->head["status"], 200);
        EXPECT_EQ(whole->head["statusText"], "OK");
        EXPECT_EQ(whole->head["url"], api("/echo"));
        EXPECT_TRUE(whole->body == body) << "sizes " << whole->body.size() << " and " << body.size();
    }
    EXPECT_EQ(server.connections_accepted(), 1u);
}

TEST_F(FetchPlugin, refuses_a_url_out_of_scope_before_sending_anything) {
    for (auto url : {server.url("evil.kelto.localhost", "/"),
                     "http://api.kelto.localhost:" + std::to_string(server.port()) + "/"}) {
        auto rid = call("fetch|fetch", {{"url", url}});
        ASSERT_FALSE(rid) << url;
        EXPECT_EQ(rid.error(), "URL outside the fetch scope: " + url);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(FetchPlugin, checks_every_redirect_hop_and_keeps_credentials_on_their_origin) {
    std::string storage = server.url("storage.kelto.localhost", "/file");
    std::string evil = server.url("evil.kelto.localhost", "/steal");
    respond = [&](const TestRequest& request) {
        if (request.path == "/to-storage")
            return TestResponse{.status = 302, .headers = {{"Location", storage}}};
        if (request.path == "/to-evil") return TestResponse{.status = 301, .headers = {{"Location", evil}}};
        if (request.path == "/post") return TestResponse{.status = 303, .headers = {{"Location", "/landed"}}};
        if (request.path.starts_with("/loop/")) {
            int hop = std::stoi(request.path.substr(6));
            return TestResponse{.status = 307, .headers = {{"Location", "/loop/" + std::to_string(hop + 1)}}};
        }
        return TestResponse{.body = request.method + " " + request.path};
    };
    Json credentials =
        Json::array({Json::array({"Authorization", "Bearer secret"}), Json::array({"Cookie", "pin=1"})});

    auto moved = fetch({{"url", api("/to-storage")}, {"headers", credentials}});
    ASSERT_TRUE(moved) << moved.error();
    EXPECT_EQ(moved->head["url"], storage);
    EXPECT_EQ(moved->body, "GET /file");
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(header_value(seen[0].headers, "authorization"), "Bearer secret");
    EXPECT_EQ(header_value(seen[1].headers, "authorization"), "");
    EXPECT_EQ(header_value(seen[1].headers, "cookie"), "");

    auto escaped = fetch({{"url", api("/to-evil")}, {"headers", credentials}});
    ASSERT_FALSE(escaped);
    EXPECT_EQ(escaped.error(), "URL outside the fetch scope: " + evil);
    EXPECT_EQ(server.requests().size(), 3u) << "the out-of-scope hop is never sent";

    auto posted = fetch({{"method", "POST"}, {"url", api("/post")}, {"body", base64_encode("{}")}});
    ASSERT_TRUE(posted) << posted.error();
    EXPECT_EQ(posted->body, "GET /landed");

    auto looping = fetch({{"url", api("/loop/0")}});
    ASSERT_FALSE(looping);
    EXPECT_NE(looping.error().find("too many redirects"), std::string::npos) << looping.error();
    EXPECT_EQ(server.requests().back().path, "/loop/20");
}

TEST_F(FetchPlugin, cancels_a_pending_request_and_a_body_being_read) {
    respond = [](const TestRequest& request) {
        if (request.path == "/stall") return TestResponse{.body = "late", .delay_head = 30s};
        return TestResponse{.body = std::string(20'000, 'x'), .chunk_size = 1000, .chunk_delay = 200ms};
    };
    auto stalled = call("fetch|fetch", {{"url", api("/stall")}});
    ASSERT_TRUE(stalled);
    auto pending_send = std::async(std::launch::async, [&] {
        return call("fetch|send", {{"rid", *stalled}});
    });
    while (server.requests().empty()) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(call("fetch|cancel", {{"rid", *stalled}}));
    auto sent = pending_send.get();
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.error(), "cancelled");

    auto trickle = call("fetch|fetch", {{"url", api("/trickle")}});
    ASSERT_TRUE(call("fetch|send", {{"rid", *trickle}}));
    ASSERT_TRUE(call("fetch|read_body", {{"rid", *trickle}}));
    auto pending_read = std::async(std::launch::async, [&] {
        Expected<Json> read = fail("never read");
        do read = call("fetch|read_body", {{"rid", *trickle}});
        while (read && !(*read)["done"].get<bool>());
        return read;
    });
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(call("fetch|cancel_body", {{"rid", *trickle}}));
    auto read = pending_read.get();
    ASSERT_FALSE(read) << "the body never finished";
    EXPECT_EQ(read.error(), "cancelled");
    EXPECT_FALSE(call("fetch|read_body", {{"rid", *trickle}})) << "the request is gone";
    EXPECT_TRUE(call("fetch|cancel", {{"rid", *trickle}})) << "cancelling twice is harmless";

    respond = [](const TestRequest&) { return TestResponse{.body = "fine"}; };
    auto after = fetch({{"url", api("/after")}});
    ASSERT_TRUE(after) << after.error();
    EXPECT_EQ(after->body, "fine");
}

TEST_F(FetchPlugin, a_server_that_hangs_up_gives_an_error_and_the_next_request_works) {
    respond = [](const TestRequest& request) {
        if (request.path == "/silent") return TestResponse{.hang_up_without_answer = true};
        if (request.path == "/short")
            return TestResponse{.body = std::string(100, 'x'), .announced_length = 5000};
        return TestResponse{.body = "fine"};
    };
    for (const char* path : {"/silent", "/short"}) {
        auto broken = fetch({{"url", api(path)}});
        ASSERT_FALSE(broken) << path;
        EXPECT_FALSE(broken.error().empty());
    }
    auto after = fetch({{"url", api("/after")}});
    ASSERT_TRUE(after) << after.error();
    EXPECT_EQ(after->body, "fine");
}

TEST_F(FetchPlugin, a_body_read_asked_with_the_send_is_answered_once_the_bytes_arrive) {
    respond = [](const TestRequest& request) {
        if (request.path == "/silent")
            return TestResponse{.delay_head = 200ms, .hang_up_without_answer = true};
        return TestResponse{.body = "late", .delay_head = 200ms};
    };
    for (const char* path : {"/slow", "/silent"}) {
        auto rid = call("fetch|fetch", {{"url", api(path)}});
        ASSERT_TRUE(rid);
        auto before = server.requests().size();
        auto head = std::async(std::launch::async, [&] { return call("fetch|send", {{"rid", *rid}}); });
        while (server.requests().size() == before) std::this_thread::sleep_for(5ms);
        auto read = call("fetch|read_body", {{"rid", *rid}});
        if (std::string_view(path) == "/slow") {
            ASSERT_TRUE(read) << read.error();
            EXPECT_EQ(*base64_decode((*read)["chunk"].get<std::string>()), "late");
            EXPECT_TRUE((*read)["done"].get<bool>());
            EXPECT_EQ((*head.get())["status"], 200);
        } else {
            EXPECT_FALSE(read) << "the waiting read hears the failure";
            EXPECT_FALSE(head.get());
        }
    }
}

TEST_F(FetchPlugin, keeps_cookies_in_an_owner_only_jar_and_away_from_the_page) {
    respond = [](const TestRequest& request) {
        if (request.path == "/login")
            return TestResponse{.headers = {{"Set-Cookie", "session=s1; Max-Age=600; Secure; HttpOnly"}}};
        return TestResponse{.body = header_value(request.headers, "cookie")};
    };
    auto login = fetch({{"url", api("/login")}});
    ASSERT_TRUE(login) << login.error();
    for (const auto& header : login->head["headers"]) EXPECT_NE(header[0], "Set-Cookie");
    auto next = fetch({{"url", api("/whoami")}});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->body, "session=s1");

    struct stat info {};
    ASSERT_EQ(::stat((app.data_dir() / ".cookies").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FetchPlugin, answers_many_requests_at_once) {
    respond = [](const TestRequest& request) {
        return TestResponse{.body = request.path, .delay_head = 50ms};
    };
    std::vector<std::future<Expected<Whole>>> fetches;
    for (int i = 0; i < 30; ++i)
        fetches.push_back(std::async(std::launch::async, [this, i] {
            return fetch({{"url", api("/" + std::to_string(i))}});
        }));
    for (int i = 0; i < 30; ++i) {
        auto whole = fetches[i].get();
        ASSERT_TRUE(whole) << whole.error();
        EXPECT_EQ(whole->body, "/" + std::to_string(i));
    }
}

TEST_F(FetchPlugin, refuses_calls_out_of_order) {
    respond = [](const TestRequest&) { return TestResponse{.body = "x"}; };
    auto rid = call("fetch|fetch", {{"url", api("/")}});
    ASSERT_TRUE(rid);
    EXPECT_FALSE(call("fetch|read_body", {{"rid", *rid}})) << "not sent yet";
    ASSERT_TRUE(call("fetch|send", {{"rid", *rid}}));
    EXPECT_FALSE(call("fetch|send", {{"rid", *rid}})) << "sent twice";
    EXPECT_FALSE(call("fetch|send", {{"rid", 999}}));
    EXPECT_FALSE(call("fetch|send", {{"rid", "1"}}));
    EXPECT_FALSE(call("fetch|read_body", Json::object()));
}

}  // namespace
}  // namespace kelto_lib::shell
