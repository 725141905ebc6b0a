#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kelto_lib::shell {

/// The one thread on which the page's sync commands run, in the order they arrive. A body that
/// waits (a camera start, a launcher) holds up later sync commands, never the window or fetches.
class CommandThread {
public:
    CommandThread();
    /// Runs what is queued, then ends the thread.
    ~CommandThread();
    CommandThread(const CommandThread&) = delete;
    CommandThread& operator=(const CommandThread&) = delete;

    void post(std::function<void()> job);

private:
    void serve();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace kelto_lib::shell
