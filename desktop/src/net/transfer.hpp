#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include <asio/awaitable.hpp>

#include "platform/http.hpp"
#include "shell/result.hpp"

namespace kelto_lib::net {

/// What a caller does with one transfer's head and body. Both run on the engine's thread and
/// must not block; either may be left empty.
struct TransferHandlers {
    std::function<void(const platform::HttpHead&)> on_head;
    std::function<bool(std::span<const std::uint8_t>)> on_data;
};

/// Runs one transfer on the engine and resumes the awaiting coroutine on its own executor once
/// the transfer has ended: success, or the client's error text.
asio::awaitable<Expected<Done>> transfer(platform::HttpEngine& engine, platform::HttpRequest request,
                                         TransferHandlers handlers);

}  // namespace kelto_lib::net
