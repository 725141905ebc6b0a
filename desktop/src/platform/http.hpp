#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/result.hpp"

namespace kelto_lib::platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Header names compare without regard to ASCII case.
bool same_header_name(std::string_view a, std::string_view b);
/// The value of the first header named `name`, or null.
const std::string* find_header(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    /// Limit for the whole transfer, connection included; zero means none.
    std::chrono::milliseconds timeout{0};
    /// A connection of its own, closed afterwards, shared with no other transfer.
    bool fresh_connection = false;
    /// Sends and stores cookies through the engine's cookie jar.
    bool use_cookies = false;
};

/// The head of one response. Redirects are never followed by the engine: a 3xx arrives here with
/// `redirect_url` resolved against the request, and the caller decides whether to go on.
struct HttpHead {
    long status = 0;
    HttpHeaders headers;
    std::optional<std::uint64_t> content_length;
    std::string redirect_url;
};

struct HttpCallbacks {
    /// Called once, when the final head has arrived and before any body bytes.
    std::function<void(const HttpHead&)> on_head;
    /// Called for each chunk of the body as it arrives. Returning false aborts the transfer, which
    /// then completes with a failure.
    std::function<bool(std::span<const std::uint8_t>)> on_data;
    /// Called once at the end: success, or the client's error text.
    std::function<void(Expected<Done>)> on_done;
};

using TransferId = std::uint64_t;

struct HttpEngineOptions {
    /// PEM certificates trusted in addition to the system's store.
    std::string extra_trust_anchors_pem;
    /// The cookie jar file, loaded at start and written back owner-only; empty keeps no jar.
    std::filesystem::path cookie_jar;
};

/// One thread running libcurl's multi interface: every transfer of the program goes through it,
/// so connections to the same host are reused. Callbacks run on that thread and must not block.
class HttpEngine {
public:
    static Expected<std::unique_ptr<HttpEngine>> create(HttpEngineOptions options);
    virtual ~HttpEngine() = default;

    virtual TransferId start(HttpRequest request, HttpCallbacks callbacks) = 0;
    /// Ends a transfer; its on_done is called with a failure "cancelled" unless it already finished.
    virtual void cancel(TransferId id) = 0;
    /// Writes the cookie jar now.
    virtual void save_cookies() = 0;
};

/// The standard reason phrase of an HTTP status code, or "<unknown status code>".
std::string reason_phrase(long status);

/// A redirect's Location value resolved against the URL it came from, the way the browser
/// follows it; empty when either cannot be read.
std::string resolve_location(const std::string& base, const std::string& location);

/// A URL as the engine reads it. A check on where a request may go must look at this parse and
/// send `text`, so that the check and the connection agree on the host.
struct ParsedUrl {
    std::string text;        // normalised, without the fragment
    std::string scheme;      // lower case
    std::string host;        // lower case; an IPv6 address keeps its brackets
    std::uint16_t port = 0;  // the explicit port, else the scheme's default
    std::string path;
    bool has_userinfo = false;  // a user name or password before the host
};

Expected<ParsedUrl> parse_url(std::string_view text);

}  // namespace kelto_lib::platform
