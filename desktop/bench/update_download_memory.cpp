// Memory that a 500 MB update download adds to the process: the body must go to the file as it
// arrives. The server runs in a child process so that its copy of the body is not counted.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/http.hpp"
#include "support/run_task.hpp"
#include "support/test_app.hpp"
#include "support/tls_server.hpp"
#include "updater/update_download.hpp"

namespace {

constexpr std::size_t update_size = 500'000'000;

/// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
std::uint64_t status_bytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1)) * 1024;
    return 0;
}

/// Starts the peak resident size again from the current one.
void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

bool write_all(int descriptor, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(descriptor, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool read_all(int descriptor, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = ::read(descriptor, bytes, size);
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

/// The TLS server serving the update, in a child process; its port and certificate come back
/// through a pipe.
struct ServerProcess {
    pid_t pid = -1;
    std::uint16_t port = 0;
    std::string certificate_pem;

    static ServerProcess start() {
        int channel[2];
        if (::pipe(channel) != 0) std::abort();
        ServerProcess process;
        process.pid = ::fork();
        if (process.pid == 0) {
            ::close(channel[0]);
            auto body = std::make_shared<std::string>(update_size, 'k');
            kelto_test::TlsServer server([body](const kelto_test::TestRequest&) {
                kelto_test::TestResponse response;
                response.body = *body;
                return response;
            });
            std::uint16_t port = server.port();
            std::uint64_t length = server.certificate_pem().size();
            bool sent = write_all(channel[1], &port, sizeof port) &&
                        write_all(channel[1], &length, sizeof length) &&
                        write_all(channel[1], server.certificate_pem().data(), length);
            ::close(channel[1]);
            if (!sent) std::_Exit(1);
            for (;;) ::pause();
        }
        ::close(channel[1]);
        std::uint64_t length = 0;
        if (!read_all(channel[0], &process.port, sizeof process.port) ||
            !read_all(channel[0], &length, sizeof length))
            std::abort();
        process.certificate_pem.resize(length);
        if (!read_all(channel[0], process.certificate_pem.data(), length)) std::abort();
        ::close(channel[0]);
        return process;
    }

    ~ServerProcess() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

void update_download_memory(benchmark::State& state) {
    // Fork before this process has any thread.
    auto server = ServerProcess::start();
    kelto_test::TestApp test_app;
    auto engine = kelto_lib::platform::HttpEngine::create({server.certificate_pem, {}});
    if (!engine) {
        state.SkipWithError(engine.error().c_str());
        return;
    }
    test_app.core().http = engine->get();
    const kelto_lib::updater::UpdateSettings settings{"kelto.localhost", ""};
    const std::string url = "https://updates.kelto.localhost:" + std::to_string(server.port) + "/kelto-setup";

    for (auto _ : state) {
        state.PauseTiming();
        const auto before = status_bytes("VmRSS");
        reset_peak();
        state.ResumeTiming();
        auto path = kelto_test::run_task(test_app.app(),
                                         kelto_lib::updater::update_download(test_app.app(), url, settings),
                                         std::chrono::minutes(5));
        state.PauseTiming();
        if (!path) {
            state.SkipWithError(path.error().c_str());
            break;
        }
        state.counters["rss_growth_bytes"] = static_cast<double>(status_bytes("VmHWM") - before);
        std::filesystem::remove(*path);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * update_size));
    engine->reset();
}

}  // namespace

BENCHMARK(update_download_memory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
