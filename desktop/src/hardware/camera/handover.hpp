#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace kelto_lib::hardware::camera {

using Deadline = std::chrono::steady_clock::time_point;

/// What a worker tells the start that made it: the camera's name once it runs, or why it could
/// not start (it has then ended).
struct StartReport {
    bool running = false;
    std::string text;
};

/// Holds at most one report, so the worker never blocks on it, even once the start stopped waiting.
class StartChannel {
public:
    /// Keeps the first report; later ones are dropped.
    void send(StartReport report);
    /// The sending end is gone; a start still waiting gets nothing.
    void close();
    /// The report, or nothing when the channel closed empty or the deadline passed first.
    std::optional<StartReport> wait_until(Deadline deadline);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<StartReport> m_report;
    bool m_closed = false;
};

/// The worker's end of its start channel: closes it when the worker ends without reporting.
class ReportSender {
public:
    explicit ReportSender(std::shared_ptr<StartChannel> channel) : m_channel(std::move(channel)) {}
    ReportSender(ReportSender&&) = default;
    ReportSender& operator=(ReportSender&&) = default;
    ~ReportSender() {
        if (m_channel) m_channel->close();
    }

    void send(StartReport report) const { m_channel->send(std::move(report)); }

private:
    std::shared_ptr<StartChannel> m_channel;
};

/// One turn at a time, waited for until a deadline: starts take turns with it.
class Turns {
public:
    /// True once the turn is this caller's; false when the deadline passed first.
    bool take_until(Deadline deadline);
    void give_back();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_taken = false;
};

/// Holds a turn taken from `Turns` and gives it back when it goes.
class Turn {
public:
    Turn(Turns& turns, Deadline deadline) : m_turns(turns), m_held(turns.take_until(deadline)) {}
    ~Turn() {
        if (m_held) m_turns.give_back();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    bool held() const { return m_held; }

private:
    Turns& m_turns;
    bool m_held;
};

/// Marked by a worker once its camera is closed, so that the next start can open it.
class CameraRelease {
public:
    void mark();
    /// True once marked; false when the deadline passed first.
    bool wait_until(Deadline deadline);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
};

}  // namespace kelto_lib::hardware::camera
