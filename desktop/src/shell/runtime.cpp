/*
 * Runs one io_context on several threads, kept alive by a work guard until the destructor stops
 * it, then joins the workers before ending the blocking pool.
 */
#include "shell/runtime.hpp"

namespace kelto_lib::shell {

Runtime::Runtime(unsigned workers, unsigned blocking_threads)
    : m_work(asio::make_work_guard(m_context)), m_blocking(blocking_threads) {
    m_workers.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) m_workers.emplace_back([this] { m_context.run(); });
}

Runtime::~Runtime() {
    m_work.reset();
    m_context.stop();
    for (auto& worker : m_workers) worker.join();
    m_blocking.stop();
    m_blocking.join();
}

}  // namespace kelto_lib::shell
