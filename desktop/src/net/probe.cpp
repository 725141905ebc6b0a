#include "net/probe.hpp"

#include <asio/steady_timer.hpp>
#include <asio/this_coro.hpp>
#include <asio/use_awaitable.hpp>

#include "net/transfer.hpp"

namespace kelto_lib::net {

namespace {

asio::awaitable<Expected<Done>> send_head(platform::HttpEngine& engine, std::string url,
                                          std::chrono::milliseconds timeout) {
    platform::HttpRequest request;
    request.method = "HEAD";
    request.url = std::move(url);
    request.timeout = timeout;
    request.fresh_connection = true;
    co_return co_await transfer(engine, std::move(request), {});
}

asio::awaitable<void> sleep_for(std::chrono::milliseconds duration) {
    asio::steady_timer timer(co_await asio::this_coro::executor, duration);
    co_await timer.async_wait(asio::use_awaitable);
}

std::uint64_t whole_milliseconds(std::chrono::steady_clock::duration elapsed) {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace

ProbeSettings probe_settings(const Deployment& deployment) {
    return ProbeSettings{deployment.api_origin, deployment.probe_urls, std::chrono::seconds(6)};
}

asio::awaitable<NetStatus> run_probe(const ProbeSettings& settings, HeadSender send_head, Pause pause) {
    const auto started = std::chrono::steady_clock::now();
    NetStatus status;
    auto api = co_await send_head(settings.api_endpoint);
    if (api) {
        status.online = true;
        status.api_reachable = true;
        status.latency_ms = whole_milliseconds(std::chrono::steady_clock::now() - started);
    } else {
        status.error = api.error();
        for (int pass = 0; pass < 2 && !status.online; ++pass) {
            if (pass > 0) co_await pause(second_pass_pause);
            for (const auto& url : settings.probe_urls) {
                if (co_await send_head(url)) {
                    status.online = true;
                    break;
                }
            }
        }
    }
    status.endpoint = settings.api_endpoint;
    status.checked_at = unix_millis();
    co_return status;
}

asio::awaitable<NetStatus> probe_connectivity(const ProbeSettings& settings, platform::HttpEngine& engine) {
    auto timeout = settings.request_timeout;
    co_return co_await run_probe(
        settings, [&engine, timeout](std::string url) { return send_head(engine, std::move(url), timeout); },
        [](std::chrono::milliseconds duration) { return sleep_for(duration); });
}

}  // namespace kelto_lib::net
