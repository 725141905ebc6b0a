#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <asio/awaitable.hpp>

#include "net/net_status.hpp"
#include "platform/http.hpp"
#include "shell/deployment.hpp"
#include "shell/result.hpp"

namespace kelto_lib::net {

struct ProbeSettings {
    /// The platform's API base URL, probed first.
    std::string api_endpoint;
    /// Fallbacks tried in order when the API does not answer: the 204 endpoint, then the trace one.
    std::vector<std::string> probe_urls;
    /// Limit of each request, connection included.
    std::chrono::milliseconds request_timeout = std::chrono::seconds(6);
};

ProbeSettings probe_settings(const Deployment& deployment);

/// Pause before the second pass over the fallbacks.
inline constexpr std::chrono::milliseconds second_pass_pause{900};

/// Sends one HEAD request: success when any response arrived, whatever its status.
using HeadSender = std::function<asio::awaitable<Expected<Done>>(std::string url)>;
/// Sleeps without holding a thread.
using Pause = std::function<asio::awaitable<void>(std::chrono::milliseconds)>;

/// The probe's decisions with its I/O passed in: the API first, then each fallback in order, and
/// after a pause the fallbacks once more. Never fails.
asio::awaitable<NetStatus> run_probe(const ProbeSettings& settings, HeadSender send_head, Pause pause);

/// One probe over the engine, each request on a fresh connection so that none survives a probe.
asio::awaitable<NetStatus> probe_connectivity(const ProbeSettings& settings, platform::HttpEngine& engine);

}  // namespace kelto_lib::net
