#include "net/transfer.hpp"

#include <memory>
#include <optional>
#include <utility>

#include <asio/associated_executor.hpp>
#include <asio/async_result.hpp>
#include <asio/post.hpp>
#include <asio/use_awaitable.hpp>

namespace kelto_lib::net {

asio::awaitable<Expected<Done>> transfer(platform::HttpEngine& engine, platform::HttpRequest request,
                                         TransferHandlers handlers) {
    auto initiate = [&engine, &request, &handlers](auto handler) {
        using Handler = decltype(handler);
        // The engine's callbacks must be copyable; the completion handler is move-only.
        auto completion = std::make_shared<std::optional<Handler>>(std::move(handler));
        platform::HttpCallbacks callbacks;
        if (handlers.on_head) callbacks.on_head = std::move(handlers.on_head);
        if (handlers.on_data) {
            callbacks.on_data = std::move(handlers.on_data);
        } else {
            callbacks.on_data = [](std::span<const std::uint8_t>) { return true; };
        }
        callbacks.on_done = [completion](Expected<Done> outcome) {
            if (!completion->has_value()) return;
            auto resume = std::move(**completion);
            completion->reset();
            auto executor = asio::get_associated_executor(resume);
            asio::post(executor, [resume = std::move(resume), outcome = std::move(outcome)]() mutable {
                std::move(resume)(std::move(outcome));
            });
        };
        engine.start(std::move(request), std::move(callbacks));
    };
    co_return co_await asio::async_initiate<decltype(asio::use_awaitable), void(Expected<Done>)>(
        std::move(initiate), asio::use_awaitable);
}

}  // namespace kelto_lib::net
