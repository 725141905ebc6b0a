#include "support/tls_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace kelto_test {

namespace {

struct SslContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

[[noreturn]] void give_up(const std::string& what) {
    throw std::runtime_error("test TLS server: " + what);
}

void add_extension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) give_up("extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

struct Identity {
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    std::unique_ptr<X509, CertificateFree> certificate;
    std::string pem;
};

/// A fresh key and self-signed certificate, valid from an hour ago for a day.
Identity make_identity() {
    Identity identity;
    identity.key.reset(EVP_EC_gen("P-256"));
    if (!identity.key) give_up("key generation");
    identity.certificate.reset(X509_new());
    X509* certificate = identity.certificate.get();
    X509_set_version(certificate, 2);
    std::uint64_t serial = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate), serial >> 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("kelto.localhost"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_set_pubkey(certificate, identity.key.get());
    add_extension(certificate, NID_basic_constraints, "critical,CA:FALSE");
    add_extension(certificate, NID_ext_key_usage, "serverAuth");
    add_extension(certificate, NID_subject_alt_name,
                  "DNS:kelto.localhost,DNS:*.kelto.localhost,IP:127.0.0.1");
    if (X509_sign(certificate, identity.key.get(), EVP_sha256()) == 0) give_up("signing");

    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), certificate);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio.get(), &data);
    identity.pem.assign(data, static_cast<std::size_t>(length));
    return identity;
}

std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

/// Reads requests off one TLS stream; bytes past a request stay for the next one.
class RequestReader {
public:
    explicit RequestReader(SSL* ssl) : m_ssl(ssl) {}

    /// The next request, or nothing when the client closed or sent garbage.
    std::optional<TestRequest> next() {
        std::size_t head_end;
        while ((head_end = m_buffer.find("\r\n\r\n")) == std::string::npos) {
            if (m_buffer.size() > 64 * 1024 || !fill()) return std::nullopt;
        }
        std::string_view head(m_buffer.data(), head_end);
        TestRequest request;
        auto line_end = head.find("\r\n");
        std::string_view request_line = head.substr(0, line_end);
        auto first_space = request_line.find(' ');
        auto second_space = request_line.find(' ', first_space + 1);
        if (first_space == std::string_view::npos || second_space == std::string_view::npos)
            return std::nullopt;
        request.method = request_line.substr(0, first_space);
        request.path = request_line.substr(first_space + 1, second_space - first_space - 1);
        std::string_view rest = line_end == std::string_view::npos ? "" : head.substr(line_end + 2);
        while (!rest.empty()) {
            auto end = rest.find("\r\n");
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? "" : rest.substr(end + 2);
            auto colon = line.find(':');
            if (colon == std::string_view::npos) return std::nullopt;
            request.headers.emplace_back(std::string(line.substr(0, colon)),
                                         std::string(trim(line.substr(colon + 1))));
        }
        m_buffer.erase(0, head_end + 4);

        std::size_t length = 0;
        if (auto text = header_value(request.headers, "content-length"); !text.empty())
            length = std::stoul(text);
        while (m_buffer.size() < length)
            if (!fill()) return std::nullopt;
        request.body = m_buffer.substr(0, length);
        m_buffer.erase(0, length);
        return request;
    }

private:
    bool fill() {
        char chunk[16 * 1024];
        int got = SSL_read(m_ssl, chunk, sizeof chunk);
        if (got <= 0) return false;
        m_buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    SSL* m_ssl;
    std::string m_buffer;
};

bool write_all(SSL* ssl, std::string_view data) {
    while (!data.empty()) {
        int wrote =
            SSL_write(ssl, data.data(), static_cast<int>(std::min<std::size_t>(data.size(), 1 << 20)));
        if (wrote <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

std::string response_head(const TestResponse& response) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " +
                       kelto_lib::platform::reason_phrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    bool bodiless_status = response.status == 204 || response.status == 304;
    if (!response.send_content_length) {
        head += "Connection: close\r\n";
    } else if (!bodiless_status) {
        head +=
            "Content-Length: " + std::to_string(response.announced_length.value_or(response.body.size())) +
            "\r\n";
    }
    return head + "\r\n";
}

}  // namespace

std::string header_value(const kelto_lib::platform::HttpHeaders& headers, std::string_view name) {
    auto wanted = lower(name);
    for (const auto& [key, value] : headers)
        if (lower(key) == wanted) return value;
    return {};
}

struct TlsServer::State {
    TestHandler handler;
    std::mutex handler_mutex;
    Identity identity;
    std::unique_ptr<SSL_CTX, SslContextFree> context;
    int listener = -1;
    std::uint16_t port = 0;
    std::thread acceptor;

    mutable std::mutex mutex;
    std::condition_variable stop_requested;
    bool stopping = false;
    std::vector<TestRequest> requests;
    std::size_t connections = 0;
    std::set<int> open_sockets;
    std::vector<std::thread> connection_threads;

    /// Sleeps unless the server stops first; false when it did.
    bool pause(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex);
        return !stop_requested.wait_for(lock, duration, [&] { return stopping; });
    }

    void accept_loop() {
        while (true) {
            int socket = ::accept(listener, nullptr, nullptr);
            std::lock_guard lock(mutex);
            if (stopping) {
                if (socket >= 0) ::close(socket);
                return;
            }
            if (socket < 0) continue;
            // The head and the body go out as separate writes: no waiting on delayed ACKs.
            int yes = 1;
            ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            ++connections;
            open_sockets.insert(socket);
            connection_threads.emplace_back([this, socket] { serve(socket); });
        }
    }

    void serve(int socket) {
        std::unique_ptr<SSL, SslFree> ssl(SSL_new(context.get()));
        SSL_set_fd(ssl.get(), socket);
        bool orderly_close = false;
        if (SSL_accept(ssl.get()) == 1) orderly_close = converse(ssl.get());
        if (orderly_close) SSL_shutdown(ssl.get());
        ssl.reset();
        std::lock_guard lock(mutex);
        open_sockets.erase(socket);
        ::close(socket);
    }

    /// Answers requests until the connection ends; true when it should end with close_notify.
    bool converse(SSL* ssl) {
        RequestReader reader(ssl);
        while (auto request = reader.next()) {
            {
                std::lock_guard lock(mutex);
                requests.push_back(*request);
            }
            TestResponse response;
            {
                std::lock_guard lock(handler_mutex);
                response = handler(*request);
            }
            if (response.hang_up_without_answer) return false;
            if (response.delay_head.count() > 0 && !pause(response.delay_head)) return false;
            if (!write_all(ssl, response_head(response))) return false;
            bool bodiless = request->method == "HEAD" || response.status == 204 || response.status == 304;
            if (!bodiless && !write_body(ssl, response)) return false;
            if (response.announced_length && *response.announced_length > response.body.size()) return false;
            if (!response.send_content_length) return true;
            if (lower(header_value(request->headers, "connection")) == "close") return true;
        }
        return true;
    }

    bool write_body(SSL* ssl, const TestResponse& response) {
        std::string_view body = response.body;
        if (response.chunk_size == 0) return write_all(ssl, body);
        bool first = true;
        while (!body.empty()) {
            if (!first && response.chunk_delay.count() > 0 && !pause(response.chunk_delay)) return false;
            first = false;
            auto piece = body.substr(0, response.chunk_size);
            if (!write_all(ssl, piece)) return false;
            body.remove_prefix(piece.size());
        }
        return true;
    }
};

TlsServer::TlsServer(TestHandler handler) : m_state(std::make_unique<State>()) {
    // A client that hangs up must not kill the test process with SIGPIPE on the next write.
    static std::once_flag ignore_broken_pipes;
    std::call_once(ignore_broken_pipes, [] { ::signal(SIGPIPE, SIG_IGN); });
    auto& state = *m_state;
    state.handler = std::move(handler);
    state.identity = make_identity();
    state.context.reset(SSL_CTX_new(TLS_server_method()));
    if (!state.context) give_up("context");
    SSL_CTX_set_min_proto_version(state.context.get(), TLS1_2_VERSION);
    if (SSL_CTX_use_certificate(state.context.get(), state.identity.certificate.get()) != 1 ||
        SSL_CTX_use_PrivateKey(state.context.get(), state.identity.key.get()) != 1)
        give_up("certificate");

    state.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (state.listener < 0) give_up("socket");
    int yes = 1;
    ::setsockopt(state.listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(state.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(state.listener, 128) != 0)
        give_up("listen");
    socklen_t length = sizeof address;
    ::getsockname(state.listener, reinterpret_cast<sockaddr*>(&address), &length);
    state.port = ntohs(address.sin_port);
    state.acceptor = std::thread([&state] { state.accept_loop(); });
}

TlsServer::~TlsServer() {
    auto& state = *m_state;
    {
        std::lock_guard lock(state.mutex);
        state.stopping = true;
        // Wakes the acceptor and every connection blocked in a read or write.
        ::shutdown(state.listener, SHUT_RDWR);
        for (int socket : state.open_sockets) ::shutdown(socket, SHUT_RDWR);
    }
    state.stop_requested.notify_all();
    state.acceptor.join();
    ::close(state.listener);
    // No thread is started once `stopping` is set, so the list is stable here.
    for (auto& thread : state.connection_threads) thread.join();
}

std::uint16_t TlsServer::port() const {
    return m_state->port;
}

std::string TlsServer::url(std::string_view host, std::string_view path) const {
    return "https://" + std::string(host) + ":" + std::to_string(m_state->port) + std::string(path);
}

const std::string& TlsServer::certificate_pem() const {
    return m_state->identity.pem;
}

std::vector<TestRequest> TlsServer::requests() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

std::size_t TlsServer::connections_accepted() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->connections;
}

}  // namespace kelto_test
