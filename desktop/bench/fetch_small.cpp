// What the page's native fetch adds to libcurl for one small REST call on a reused connection:
// the same request through the plug-in (fetch, send, read the body) and through a bare libcurl
// handle, taken in turns against the same TLS test server.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/http.hpp"
#include "shell/base64.hpp"
#include "shell/builtins.hpp"
#include "shell/fetch.hpp"
#include "support/test_app.hpp"
#include "support/tls_server.hpp"

namespace {

using kelto_lib::Json;

const std::string request_body = R"({"classroomId":"65f0c2a1b2d4e6f8a0b1c2d3","date":1767225600000})";
const std::string reply_body =
    R"({"status":"success","message":"Attendance saved","payload":{"student":{"_id":"65f0c2a1b2d4e6f8a0b1c2d4",)"
    R"("name":"Amina","last":"Benali"},"outcome":"present","at":1767226800000}})";
const char* const header_lines[] = {"Content-Type: application/json", "locale: fr",
                                    "Authorization: Bearer 3f9a1c0e7b5d4a2c8e6f0b1d3a5c7e9f"};

/// The plug-in as the page reaches it, over the application's engine.
class PluginClient {
public:
    explicit PluginClient(const kelto_test::TlsServer& server) {
        auto engine = kelto_lib::platform::HttpEngine::create({server.certificate_pem(), {}});
        if (!engine) throw std::runtime_error(engine.error());
        m_engine = std::move(*engine);
        m_app.core().http = m_engine.get();
        kelto_lib::shell::register_fetch_plugin(m_registry, m_app.app(),
                                                {{server.url("api.kelto.localhost", "/*")}, {}});
        m_args = {{"method", "POST"},
                  {"url", server.url("api.kelto.localhost", "/attendance/scan")},
                  {"headers", Json::array()},
                  {"body", kelto_lib::base64_encode(request_body)}};
        for (std::string_view line : header_lines) {
            auto colon = line.find(':');
            m_args["headers"].push_back(
                Json::array({std::string(line.substr(0, colon)), std::string(line.substr(colon + 2))}));
        }
    }

    /// One whole fetch; the body's length, or 0 when anything failed.
    std::size_t fetch() {
        auto rid = call("fetch|fetch", m_args);
        if (!rid || !call("fetch|send", {{"rid", *rid}})) return 0;
        std::size_t length = 0;
        while (true) {
            auto read = call("fetch|read_body", {{"rid", *rid}});
            if (!read) return 0;
            length += kelto_lib::base64_decode((*read)["chunk"].get<std::string>())->size();
            if ((*read)["done"].get<bool>()) return length;
        }
    }

private:
    kelto_lib::Expected<Json> call(std::string name, Json args) {
        auto dispatch = [this](kelto_lib::shell::CommandCall command) {
            (*m_registry.find(command.name))(std::move(command));
            return true;
        };
        auto outcome = kelto_test::call_and_wait(dispatch, m_app.app(), std::move(name), std::move(args));
        return outcome.reply ? *outcome.reply : kelto_lib::fail("no reply");
    }

    kelto_test::TestApp m_app;
    std::unique_ptr<kelto_lib::platform::HttpEngine> m_engine;
    kelto_lib::shell::BuiltinRegistry m_registry;
    Json m_args;
};

/// The floor's reference: one libcurl handle doing the same request, nothing around it.
class CurlClient {
public:
    explicit CurlClient(const kelto_test::TlsServer& server)
        : m_url(server.url("api.kelto.localhost", "/attendance/scan")), m_easy(curl_easy_init()) {
        for (const char* line : header_lines) m_headers = curl_slist_append(m_headers, line);
        curl_blob trust{const_cast<char*>(server.certificate_pem().data()), server.certificate_pem().size(),
                        CURL_BLOB_COPY};
        curl_easy_setopt(m_easy, CURLOPT_URL, m_url.c_str());
        curl_easy_setopt(m_easy, CURLOPT_CAINFO_BLOB, &trust);
        curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, request_body.c_str());
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_body.size()));
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &m_body);
    }
    ~CurlClient() {
        curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_headers);
    }

    std::size_t fetch() {
        m_body.clear();
        return curl_easy_perform(m_easy) == CURLE_OK ? m_body.size() : 0;
    }

private:
    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
        static_cast<std::string*>(body)->append(data, size * count);
        return size * count;
    }

    std::string m_url;
    CURL* m_easy;
    curl_slist* m_headers = nullptr;
    std::string m_body;
};

void fetch_small(benchmark::State& state) {
    kelto_test::TlsServer server([](const kelto_test::TestRequest&) {
        return kelto_test::TestResponse{.headers = {{"Content-Type", "application/json"}},
                                        .body = reply_body};
    });
    PluginClient plugin(server);
    CurlClient curl(server);
    // Both connections are opened here; every measured request reuses its own.
    if (plugin.fetch() != reply_body.size() || curl.fetch() != reply_body.size())
        return state.SkipWithError("the warm-up request failed");

    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> through_plugin{0}, through_curl{0};
    for (auto _ : state) {
        auto start = Clock::now();
        auto plugin_length = plugin.fetch();
        auto middle = Clock::now();
        auto curl_length = curl.fetch();
        auto end = Clock::now();
        if (plugin_length != reply_body.size() || curl_length != reply_body.size())
            return state.SkipWithError("a request failed");
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
        through_plugin += middle - start;
        through_curl += end - middle;
    }
    if (server.connections_accepted() != 2) return state.SkipWithError("a connection was not reused");
    auto per_request_ms = [&](std::chrono::duration<double> total) {
        return 1000 * total.count() / static_cast<double>(state.iterations());
    };
    state.counters["libcurl_ms"] = per_request_ms(through_curl);
    state.counters["over_libcurl_ms"] = per_request_ms(through_plugin - through_curl);
    state.counters["floor_ms"] = 2;
}

BENCHMARK(fetch_small)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
