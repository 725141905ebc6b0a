/*
 * Runs posted jobs one at a time on a single worker thread, with one mutex guarding both the queue
 * and the stop flag.
 */
#include "shell/command_thread.hpp"

namespace kelto_lib::shell {

// `m_thread` is declared last, so the members `serve` uses exist before it starts.
CommandThread::CommandThread() : m_thread([this] { serve(); }) {}

CommandThread::~CommandThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void CommandThread::post(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void CommandThread::serve() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
        // Tested instead of `m_stopping`, so that queued jobs still run before the thread ends.
        if (m_jobs.empty()) return;
        auto job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Released while the job runs, so that `post` does not wait for it and a job may itself
        // post.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace kelto_lib::shell
