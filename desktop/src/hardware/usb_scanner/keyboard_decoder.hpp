#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hardware/usb_scanner/serial_framer.hpp"

namespace kelto_lib::hardware::usb_scanner {

/// A boot-keyboard input report: modifier bits, a reserved byte, six key codes.
using KeyboardReport = std::array<std::uint8_t, 8>;

/// The non-zero key codes among bytes 2 to 7, in order.
std::vector<std::uint8_t> pressed_keys(const KeyboardReport& report);

/// What a key of the Keyboard/Keypad usage page means to a scanner text.
struct KeyMeaning {
    enum class Kind { character, enter, ignored };
    Kind kind = Kind::ignored;
    char character = 0;
};

KeyMeaning key_meaning(std::uint8_t usage, bool shift);

/// Turns the input reports of a scanner in keyboard mode into card texts.
class KeyboardDecoder {
public:
    /// One read from the device, of any length: only 8 bytes or more make a report, and its
    /// last 8 bytes are taken (a leading report id is skipped). Gives the texts ended by Enter.
    std::vector<std::string> feed(std::span<const std::uint8_t> read, Instant now);
    /// A scanner set up without a suffix sends no Enter: silence ends its text.
    std::optional<std::string> flush_if_idle(Instant now);

    std::size_t pending_characters() const { return m_text.size(); }

private:
    std::string m_text;
    std::optional<Instant> m_last_input;
    std::vector<std::uint8_t> m_previous_keys;
};

}  // namespace kelto_lib::hardware::usb_scanner
