#pragma once

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <stdexcept>

#include <asio/awaitable.hpp>
#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>

#include "shell/app.hpp"

namespace kelto_test {

/// Runs a coroutine on the app's runtime, as a task command would, and waits for its result.
template <class T>
T run_task(const kelto_lib::shell::App& app, asio::awaitable<T> task,
           std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    auto promise = std::make_shared<std::promise<T>>();
    auto future = promise->get_future();
    // Awaited inside a void coroutine: co_spawn's own handler would need a default-constructible T.
    auto body = [](asio::awaitable<T> inner, std::shared_ptr<std::promise<T>> out) -> asio::awaitable<void> {
        try {
            out->set_value(co_await std::move(inner));
        } catch (...) {
            out->set_exception(std::current_exception());
        }
    };
    asio::co_spawn(app.executor(), body(std::move(task), promise), asio::detached);
    if (future.wait_for(limit) != std::future_status::ready)
        throw std::runtime_error("the task did not finish in time");
    return future.get();
}

}  // namespace kelto_test
