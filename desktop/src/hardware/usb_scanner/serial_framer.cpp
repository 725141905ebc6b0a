#include "hardware/usb_scanner/serial_framer.hpp"

#include <algorithm>
#include <utility>

namespace kelto_lib::hardware::usb_scanner {

namespace {

constexpr std::size_t rate_sample_bytes = 8;

bool is_terminator(std::uint8_t byte) {
    return byte == 0x00 || byte == 0x0A || byte == 0x0D;
}

/// Bytes that a scanner at the right rate sends: printable ASCII and the terminators.
bool looks_like_text(std::uint8_t byte) {
    return (byte >= 0x20 && byte <= 0x7E) || is_terminator(byte);
}

/// ISO 8859-1: every byte is the code point of the same number.
void append_latin1(std::string& text, std::uint8_t byte) {
    if (byte < 0x80) {
        text += static_cast<char>(byte);
    } else {
        text += static_cast<char>(0xC0 | (byte >> 6));
        text += static_cast<char>(0x80 | (byte & 0x3F));
    }
}

}  // namespace

std::size_t baud_rate_index(std::optional<std::uint32_t> requested) {
    if (!requested) return 0;
    auto found = std::find(BAUD_RATES.begin(), BAUD_RATES.end(), *requested);
    return found == BAUD_RATES.end() ? 0 : static_cast<std::size_t>(found - BAUD_RATES.begin());
}

std::vector<std::string> SerialFramer::feed(std::span<const std::uint8_t> bytes, Instant now) {
    std::vector<std::string> texts;
    if (bytes.empty()) return texts;
    m_last_input = now;
    for (std::uint8_t byte : bytes) {
        if (is_terminator(byte)) {
            // A short text is a fragment (the second half of CR LF, noise): dropped, and the
            // silence is still counted from the last bytes.
            if (m_text.size() >= min_text_bytes) {
                texts.push_back(std::move(m_text));
                m_last_input.reset();
            }
            m_text.clear();
            continue;
        }
        append_latin1(m_text, byte);
        if (m_text.size() > max_text_bytes) m_text.clear();
    }
    return texts;
}

std::optional<std::string> SerialFramer::flush_if_idle(Instant now) {
    if (!m_last_input || now - *m_last_input < idle_flush_after || m_text.size() < min_text_bytes)
        return std::nullopt;
    m_last_input.reset();
    return std::exchange(m_text, {});
}

RateTrial::Verdict RateTrial::feed(std::span<const std::uint8_t> bytes) {
    if (m_verdict != Verdict::undecided) return m_verdict;
    m_sample.insert(m_sample.end(), bytes.begin(), bytes.end());
    if (m_sample.size() < rate_sample_bytes) return m_verdict;
    auto noise = static_cast<std::size_t>(std::count_if(
        m_sample.begin(), m_sample.end(), [](std::uint8_t byte) { return !looks_like_text(byte); }));
    m_verdict = noise * 3 > m_sample.size() ? Verdict::failed : Verdict::passed;
    m_sample.clear();
    m_sample.shrink_to_fit();
    return m_verdict;
}

}  // namespace kelto_lib::hardware::usb_scanner
