#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http.hpp"

namespace kelto_test {

struct TestRequest {
    std::string method, path;
    kelto_lib::platform::HttpHeaders headers;
    std::string body;
};

struct TestResponse {
    // Every member has an initializer so that tests can name only the ones they change.
    int status = 200;
    kelto_lib::platform::HttpHeaders headers{};
    std::string body{};
    bool send_content_length = true;                // false: no Content-Length, close-delimited body
    std::optional<std::size_t> announced_length{};  // lie about the length (then hang up)
    std::chrono::milliseconds delay_head{0};        // stall before answering
    std::size_t chunk_size = 0;                     // trickle the body in pieces of this size
    std::chrono::milliseconds chunk_delay{0};       // with this pause between them
    bool hang_up_without_answer = false;
};

using TestHandler = std::function<TestResponse(const TestRequest&)>;

/// An HTTPS/1.1 server on 127.0.0.1 for tests, with keep-alive and a self-signed certificate for
/// kelto.localhost and *.kelto.localhost made in-process. Each connection is served on its own
/// thread, so a stalled answer holds up no other client; the handler is called for one request at
/// a time and may keep plain state.
class TlsServer {
public:
    explicit TlsServer(TestHandler handler);
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    std::uint16_t port() const;
    /// "https://" + host + ":" + port + path
    std::string url(std::string_view host, std::string_view path) const;
    /// Trust this to reach the server.
    const std::string& certificate_pem() const;
    /// Every request seen so far, in arrival order.
    std::vector<TestRequest> requests() const;
    std::size_t connections_accepted() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// The value of the first header named `name` (any case), or empty.
std::string header_value(const kelto_lib::platform::HttpHeaders& headers, std::string_view name);

}  // namespace kelto_test
