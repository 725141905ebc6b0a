#include "shell/fetch.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "shell/base64.hpp"
#include "shell/builtins.hpp"
#include "shell/command.hpp"
#include "shell/grant.hpp"
#include "shell/guarded.hpp"

namespace kelto_lib::shell {

namespace {

using platform::HttpHead;
using platform::HttpRequest;
using platform::ParsedUrl;

/// At most this much of a body goes into one `fetch|read_body` reply.
constexpr std::size_t max_chunk = 1 << 20;
/// A redirect's own body is read and dropped so that its connection can carry the next hop;
/// past this much the connection is given up instead.
constexpr std::size_t max_redirect_body = 64 * 1024;

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), text) != names.end();
}

bool is_named(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view known) { return platform::same_header_name(name, known); });
}

bool is_token(std::string_view text) {
    constexpr std::string_view punctuation = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](unsigned char c) {
        return std::isalnum(c) || punctuation.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

bool is_header_value(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

/// Headers that frame or route the request belong to the connection: a page that set them
/// could split one request into two or send it to another site.
bool is_connection_header(std::string_view name) {
    return is_named(name, {"connection", "content-length", "expect", "host", "keep-alive", "proxy-connection",
                           "te", "trailer", "transfer-encoding", "upgrade"});
}

/// Headers that describe a body, dropped with it when a redirect turns the request into a GET.
bool is_body_header(std::string_view name) {
    return is_named(name, {"content-encoding", "content-language", "content-location", "content-type"});
}

bool same_origin(const ParsedUrl& a, const ParsedUrl& b) {
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

bool pattern_admits(const std::string& pattern, const ParsedUrl& url) {
    auto parsed = platform::parse_url(pattern);
    return parsed && !parsed->has_userinfo && same_origin(*parsed, url) &&
           matches_pattern(parsed->path, url.path);
}

std::string rid_text(std::uint64_t rid) {
    return std::to_string(rid);
}

}  // namespace

Expected<ParsedUrl> check_scope(const FetchScope& scope, std::string_view url) {
    auto parsed = platform::parse_url(url);
    if (!parsed) return parsed.failure();
    auto admits = [&](const std::string& pattern) { return pattern_admits(pattern, *parsed); };
    // Credentials in a URL are how look-alike addresses are built; no pattern admits them.
    if (parsed->has_userinfo || std::any_of(scope.deny.begin(), scope.deny.end(), admits) ||
        std::none_of(scope.allow.begin(), scope.allow.end(), admits))
        return fail("URL outside the fetch scope: " + std::string(url));
    return parsed;
}

Expected<HttpRequest> page_request(const FetchScope& scope, const CommandCall& call) {
    auto method = arg<std::optional<std::string>>(call, "method");
    if (!method) return method.failure();
    auto url = arg<std::string>(call, "url");
    if (!url) return url.failure();
    auto headers = arg<std::optional<Json>>(call, "headers");
    if (!headers) return headers.failure();
    auto body = arg<std::optional<std::string>>(call, "body");
    if (!body) return body.failure();

    HttpRequest request;
    request.method = method->value_or("GET");
    if (!is_token(request.method)) return fail("invalid HTTP method: " + request.method);
    auto normalised = upper(request.method);
    if (is_one_of(normalised, {"CONNECT", "TRACE", "TRACK"}))
        return fail("forbidden HTTP method: " + request.method);
    // The methods that browsers write in capitals whatever the page wrote.
    if (is_one_of(normalised, {"DELETE", "GET", "HEAD", "OPTIONS", "POST", "PUT"}))
        request.method = normalised;

    auto target = check_scope(scope, *url);
    if (!target) return target.failure();
    request.url = target->text;

    if (*headers) {
        auto malformed =
            fail("invalid args `headers` for command `" + call.name + "`: expected [name, value] pairs");
        if (!(*headers)->is_array()) return malformed;
        for (const auto& pair : **headers) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                return malformed;
            auto name = pair[0].get<std::string>();
            auto value = pair[1].get<std::string>();
            if (!is_token(name) || !is_header_value(value)) return fail("invalid header: " + name);
            if (!is_connection_header(name)) request.headers.emplace_back(std::move(name), std::move(value));
        }
    }
    if (*body) {
        if (request.method == "GET" || request.method == "HEAD")
            return fail("a " + request.method + " request cannot have a body");
        auto bytes = base64_decode(**body);
        if (!bytes) return fail("invalid args `body` for command `" + call.name + "`: not base64");
        request.body = std::move(*bytes);
    }
    request.use_cookies = true;
    return request;
}

Expected<std::optional<HttpRequest>> follow_redirect(const FetchScope& scope, const HttpRequest& current,
                                                     const HttpHead& head, unsigned redirects_so_far) {
    bool redirects = head.status == 301 || head.status == 302 || head.status == 303 || head.status == 307 ||
                     head.status == 308;
    if (!redirects || head.redirect_url.empty()) return std::optional<HttpRequest>{};
    if (redirects_so_far >= max_fetch_redirects)
        return fail("too many redirects: the last one to " + head.redirect_url);
    auto target = check_scope(scope, head.redirect_url);
    if (!target) return target.failure();

    HttpRequest next = current;
    next.url = target->text;
    bool becomes_get = (head.status == 303 && current.method != "GET" && current.method != "HEAD") ||
                       ((head.status == 301 || head.status == 302) && current.method == "POST");
    if (becomes_get) {
        next.method = "GET";
        next.body.clear();
        std::erase_if(next.headers, [](const auto& header) { return is_body_header(header.first); });
    }
    auto from = platform::parse_url(current.url);
    if (!from || !same_origin(*from, *target)) {
        std::erase_if(next.headers, [](const auto& header) {
            return is_named(header.first, {"authorization", "cookie"});
        });
    }
    return std::optional<HttpRequest>(std::move(next));
}

namespace {

/// Replies and engine calls decided under the lock, made once it is released: an engine
/// callback or a reply sink never runs while the table is held.
class Deferred {
public:
    void reply(const Reply& reply, Expected<Json> result) {
        m_actions.push_back([reply, result = std::move(result)]() mutable { reply.send(std::move(result)); });
    }
    void later(std::function<void()> action) { m_actions.push_back(std::move(action)); }
    void run() {
        for (auto& action : m_actions) action();
        m_actions.clear();
    }

private:
    std::vector<std::function<void()>> m_actions;
};

/// One page request from `fetch|fetch` until its body is read or it is cancelled.
struct Fetch {
    HttpRequest request;  // the hop in flight, or the one to send
    unsigned redirects = 0;
    /// Numbers the hops, so that a callback of an earlier hop is told from the current one.
    std::uint64_t hop = 0;
    std::optional<platform::TransferId> transfer;
    bool sent = false;
    bool answered = false;  // the final head went to the page
    /// The current hop redirects here; its own body is being read and dropped.
    std::optional<HttpRequest> next_hop;
    std::size_t dropped = 0;
    std::optional<Reply> send_reply;
    std::optional<Reply> read_reply;
    std::string body;  // arrived, not yet read
    /// The final head's Content-Length, and how much of the body has arrived: the body is whole
    /// once they meet, without waiting for the transfer to be wound up.
    std::optional<std::uint64_t> length;
    std::uint64_t received = 0;
    bool complete = false;
    std::optional<std::string> failure;
};

struct FetchTable {
    std::uint64_t next_rid = 1;
    std::unordered_map<std::uint64_t, Fetch> fetches;
};

Json head_json(std::uint64_t rid, const std::string& url, const HttpHead& head) {
    Json headers = Json::array();
    for (const auto& [name, value] : head.headers) {
        // The jar keeps cookies; the page never reads them, as in a browser.
        if (!is_named(name, {"set-cookie", "set-cookie2"})) headers.push_back(Json::array({name, value}));
    }
    return Json{{"status", head.status},
                {"statusText", platform::reason_phrase(head.status)},
                {"url", url},
                {"headers", std::move(headers)},
                {"rid", rid}};
}

Json chunk_json(Fetch& fetch) {
    auto size = std::min(fetch.body.size(), max_chunk);
    auto chunk = base64_encode(std::string_view(fetch.body).substr(0, size));
    fetch.body.erase(0, size);
    return Json{{"chunk", std::move(chunk)}, {"done", fetch.body.empty() && fetch.complete}};
}

Failure unknown(std::uint64_t rid) {
    return fail("unknown fetch request: " + rid_text(rid));
}

class FetchPlugin : public std::enable_shared_from_this<FetchPlugin> {
public:
    FetchPlugin(App app, FetchScope scope) : m_app(std::move(app)), m_scope(std::move(scope)) {}

    void fetch(const CommandCall& call) {
        auto request = page_request(m_scope, call);
        if (!request) return call.reply.send(request.failure());
        auto rid = m_table.with([&](FetchTable& table) {
            auto id = table.next_rid++;
            table.fetches[id].request = std::move(*request);
            return id;
        });
        call.reply.send(rid ? Expected<Json>(Json(*rid)) : Expected<Json>(rid.failure()));
    }

    void send(const CommandCall& call) {
        respond(call, [&](FetchTable& table, std::uint64_t rid, Deferred& after) -> Expected<Done> {
            auto* fetch = find(table, rid);
            if (!fetch) return unknown(rid);
            if (fetch->sent) return fail("fetch request " + rid_text(rid) + " was already sent");
            fetch->sent = true;
            fetch->send_reply = call.reply;
            after.later([self = shared_from_this(), rid, hop = fetch->hop, request = fetch->request] {
                self->launch(rid, hop, request);
            });
            return Done{};
        });
    }

    void read_body(const CommandCall& call) {
        respond(call, [&](FetchTable& table, std::uint64_t rid, Deferred& after) -> Expected<Done> {
            auto* fetch = find(table, rid);
            if (!fetch) return unknown(rid);
            if (!fetch->sent) return fail("fetch request " + rid_text(rid) + " was not sent");
            if (fetch->read_reply) return fail("fetch request " + rid_text(rid) + " is already being read");
            // A read made before the head arrives waits for the first bytes: the page asks for the
            // body together with the send, and a small reply reaches it without one more round trip.
            fetch->read_reply = call.reply;
            if (fetch->answered && (!fetch->body.empty() || fetch->complete || fetch->failure))
                settle_read(table, rid, after);
            return Done{};
        });
    }

    /// `fetch|cancel` and `fetch|cancel_body`: the request ends wherever it is; an unknown or
    /// finished one is no error, since the page cannot tell when the native side let go.
    void cancel(const CommandCall& call) {
        respond(call, [&](FetchTable& table, std::uint64_t rid, Deferred& after) -> Expected<Done> {
            drop(table, rid, after, "cancelled");
            after.reply(call.reply, Json(nullptr));
            return Done{};
        });
    }

private:
    /// Runs `body` on the table for the call's `rid`; a failure it returns is the call's reply.
    template <class Body>
    void respond(const CommandCall& call, Body body) {
        auto rid = arg<std::uint64_t>(call, "rid");
        if (!rid) return call.reply.send(rid.failure());
        Deferred after;
        auto outcome = m_table.with([&](FetchTable& table) { return body(table, *rid, after); });
        after.run();
        if (!outcome) return call.reply.send(outcome.failure());
        if (!*outcome) call.reply.send(outcome->failure());
    }

    static Fetch* find(FetchTable& table, std::uint64_t rid) {
        auto found = table.fetches.find(rid);
        return found == table.fetches.end() ? nullptr : &found->second;
    }

    static Fetch* current(FetchTable& table, std::uint64_t rid, std::uint64_t hop) {
        auto* fetch = find(table, rid);
        return fetch && fetch->hop == hop ? fetch : nullptr;
    }

    /// Ends a request: whoever waits on it hears `reason`, and its transfer stops.
    void drop(FetchTable& table, std::uint64_t rid, Deferred& after, const std::string& reason) {
        auto node = table.fetches.extract(rid);
        if (!node) return;
        Fetch& fetch = node.mapped();
        if (fetch.send_reply) after.reply(*fetch.send_reply, fail(reason));
        if (fetch.read_reply) after.reply(*fetch.read_reply, fail(reason));
        if (fetch.transfer)
            after.later([self = shared_from_this(), id = *fetch.transfer] { self->m_app.http().cancel(id); });
    }

    /// Answers the waiting body read with what there is: bytes, the end, or the failure.
    void settle_read(FetchTable& table, std::uint64_t rid, Deferred& after) {
        auto& fetch = table.fetches.at(rid);
        auto reply = *std::exchange(fetch.read_reply, std::nullopt);
        if (fetch.body.empty() && fetch.failure) {
            after.reply(reply, fail(*fetch.failure));
            table.fetches.erase(rid);
            return;
        }
        auto chunk = chunk_json(fetch);
        if (chunk["done"].get<bool>()) table.fetches.erase(rid);
        after.reply(reply, std::move(chunk));
    }

    void launch(std::uint64_t rid, std::uint64_t hop, HttpRequest request) {
        auto self = shared_from_this();
        platform::HttpCallbacks callbacks;
        callbacks.on_head = [self, rid, hop](const HttpHead& head) { self->on_head(rid, hop, head); };
        callbacks.on_data = [self, rid, hop](std::span<const std::uint8_t> bytes) {
            return self->on_data(rid, hop, bytes);
        };
        callbacks.on_done = [self, rid, hop](Expected<Done> outcome) {
            self->on_done(rid, hop, std::move(outcome));
        };
        auto id = m_app.http().start(std::move(request), std::move(callbacks));
        auto kept = m_table.with([&](FetchTable& table) {
            auto* fetch = current(table, rid, hop);
            if (fetch) fetch->transfer = id;
            return fetch != nullptr;
        });
        // Cancelled while it was being started.
        if (!kept || !*kept) m_app.http().cancel(id);
    }

    void on_head(std::uint64_t rid, std::uint64_t hop, const HttpHead& head) {
        Deferred after;
        (void)m_table.with([&](FetchTable& table) {
            auto* fetch = current(table, rid, hop);
            if (!fetch) return;
            auto next = follow_redirect(m_scope, fetch->request, head, fetch->redirects);
            if (!next) return drop(table, rid, after, next.error());
            if (*next) {
                fetch->next_hop = std::move(**next);
                return;
            }
            fetch->answered = true;
            if (fetch->request.method != "HEAD") fetch->length = head.content_length;
            fetch->complete = fetch->length == 0u;
            after.reply(*std::exchange(fetch->send_reply, std::nullopt),
                        head_json(rid, fetch->request.url, head));
            fetch->request = {};  // no further hop: an uploaded body need not wait for the download
            if (fetch->read_reply && fetch->complete) settle_read(table, rid, after);
        });
        after.run();
    }

    bool on_data(std::uint64_t rid, std::uint64_t hop, std::span<const std::uint8_t> bytes) {
        Deferred after;
        auto keep = m_table.with([&](FetchTable& table) {
            auto* fetch = current(table, rid, hop);
            if (!fetch) return false;
            if (fetch->next_hop) {
                fetch->dropped += bytes.size();
                return fetch->dropped <= max_redirect_body;
            }
            fetch->body.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            fetch->received += bytes.size();
            if (fetch->length == fetch->received) fetch->complete = true;
            if (fetch->read_reply) settle_read(table, rid, after);
            return true;
        });
        after.run();
        return keep && *keep;
    }

    void on_done(std::uint64_t rid, std::uint64_t hop, Expected<Done> outcome) {
        Deferred after;
        (void)m_table.with([&](FetchTable& table) {
            auto* fetch = current(table, rid, hop);
            if (!fetch) return;
            fetch->transfer.reset();
            if (fetch->next_hop) {
                // Whatever became of the redirect's own body, its head said where to go.
                fetch->request = *std::exchange(fetch->next_hop, std::nullopt);
                fetch->dropped = 0;
                ++fetch->redirects;
                ++fetch->hop;
                after.later([self = shared_from_this(), rid, next = fetch->hop, request = fetch->request] {
                    self->launch(rid, next, request);
                });
                return;
            }
            if (!fetch->answered)
                return drop(table, rid, after, outcome ? "the server sent no response" : outcome.error());
            if (outcome) {
                fetch->complete = true;
            } else {
                fetch->failure = outcome.error();
            }
            if (fetch->read_reply) settle_read(table, rid, after);
        });
        after.run();
    }

    App m_app;
    FetchScope m_scope;
    Guarded<FetchTable> m_table;
};

}  // namespace

void register_fetch_plugin(BuiltinRegistry& registry, App app, FetchScope scope) {
    auto plugin = std::make_shared<FetchPlugin>(std::move(app), std::move(scope));
    registry.add("fetch|fetch", [plugin](CommandCall call) { plugin->fetch(call); });
    registry.add("fetch|send", [plugin](CommandCall call) { plugin->send(call); });
    registry.add("fetch|read_body", [plugin](CommandCall call) { plugin->read_body(call); });
    registry.add("fetch|cancel", [plugin](CommandCall call) { plugin->cancel(call); });
    registry.add("fetch|cancel_body", [plugin](CommandCall call) { plugin->cancel(call); });
}

}  // namespace kelto_lib::shell
