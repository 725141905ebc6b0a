#pragma once

#include <atomic>
#include <memory>

namespace kelto_lib::hardware {

/// Shared between a start command and the worker it started. False when made and never reset:
/// every start makes a new one, so an old worker can never be revived by a newer start.
class StopFlag {
public:
    StopFlag() : m_stop(std::make_shared<std::atomic<bool>>(false)) {}

    void request_stop() const { m_stop->store(true, std::memory_order_release); }
    bool stop_requested() const { return m_stop->load(std::memory_order_acquire); }
    /// True when both handles belong to the same start.
    bool same_start(const StopFlag& other) const { return m_stop == other.m_stop; }

private:
    std::shared_ptr<std::atomic<bool>> m_stop;
};

}  // namespace kelto_lib::hardware
