#pragma once

#include <asio/any_io_executor.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/thread_pool.hpp>
#include <thread>
#include <vector>

namespace kelto_lib::shell {

/// The async runtime: worker threads running coroutines and timers, plus a separate pool for
/// blocking device work so that it never starves the workers.
class Runtime {
public:
    explicit Runtime(unsigned workers = 4, unsigned blocking_threads = 4);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    asio::any_io_executor executor() { return m_context.get_executor(); }
    asio::thread_pool& blocking_pool() { return m_blocking; }

private:
    asio::io_context m_context;
    asio::executor_work_guard<asio::io_context::executor_type> m_work;
    asio::thread_pool m_blocking;
    std::vector<std::thread> m_workers;
};

}  // namespace kelto_lib::shell
