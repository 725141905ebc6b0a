#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelto_lib::hardware::usb_scanner {

using Instant = std::chrono::steady_clock::time_point;

/// The rates tried in turn until a scanner's bytes look like text.
inline constexpr std::array<std::uint32_t, 5> BAUD_RATES = {115200, 57600, 38400, 19200, 9600};

/// Where the trial starts: the requested rate when it is in the table, else 115200.
std::size_t baud_rate_index(std::optional<std::uint32_t> requested);

/// Scanner texts end at a terminator or in silence, and are at most this long.
inline constexpr std::size_t max_text_bytes = 512;
inline constexpr std::size_t min_text_bytes = 4;
inline constexpr std::chrono::milliseconds idle_flush_after{400};

/// Turns a serial scanner's bytes into card texts.
class SerialFramer {
public:
    /// The bytes of one read that arrived at `now`; gives the texts they finish, in order.
    std::vector<std::string> feed(std::span<const std::uint8_t> bytes, Instant now);
    /// Some scanners send no terminator: silence ends their text.
    std::optional<std::string> flush_if_idle(Instant now);

    std::size_t pending_bytes() const { return m_text.size(); }

private:
    std::string m_text;
    std::optional<Instant> m_last_input;
};

/// Decides whether the port's rate is right from the first bytes it receives: at a wrong rate
/// they are mostly outside printable ASCII.
class RateTrial {
public:
    enum class Verdict { undecided, passed, failed };

    /// Adds one read's bytes until the verdict is in; once it is, the bytes are not kept.
    Verdict feed(std::span<const std::uint8_t> bytes);

    std::size_t sample_bytes() const { return m_sample.size(); }

private:
    std::vector<std::uint8_t> m_sample;
    Verdict m_verdict = Verdict::undecided;
};

}  // namespace kelto_lib::hardware::usb_scanner
