#include "hardware/usb_scanner/keyboard_decoder.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace kelto_lib::hardware::usb_scanner {

namespace {

using namespace std::string_view_literals;

constexpr std::uint8_t shift_bits = 0x22;  // left and right Shift
constexpr std::uint8_t usage_enter = 40;
constexpr std::uint8_t usage_keypad_enter = 88;

// Usages 30 to 39 (the digit row) and 44 to 56, unshifted and shifted; "\0" is no character.
constexpr std::string_view digits_plain = "1234567890"sv;
constexpr std::string_view digits_shifted = "!@#$%^&*()"sv;
constexpr std::string_view punctuation_plain = " -=[]\\\0;'`,./"sv;
constexpr std::string_view punctuation_shifted = " _+{}|\0:\"~<>?"sv;
// Usages 84 to 99 of the keypad, the same with or without Shift; 88 is Keypad Enter.
constexpr std::string_view keypad = "/*-+\0001234567890."sv;
static_assert(digits_plain.size() == 10 && digits_shifted.size() == 10);
static_assert(punctuation_plain.size() == 13 && punctuation_shifted.size() == 13 && keypad.size() == 16);

KeyMeaning character(char value) {
    if (value == '\0') return {};
    return {KeyMeaning::Kind::character, value};
}

}  // namespace

std::vector<std::uint8_t> pressed_keys(const KeyboardReport& report) {
    std::vector<std::uint8_t> keys;
    for (std::size_t i = 2; i < report.size(); ++i)
        if (report[i] != 0) keys.push_back(report[i]);
    return keys;
}

KeyMeaning key_meaning(std::uint8_t usage, bool shift) {
    if (usage == usage_enter || usage == usage_keypad_enter) return {KeyMeaning::Kind::enter, 0};
    if (usage >= 4 && usage <= 29) return character(static_cast<char>((shift ? 'A' : 'a') + (usage - 4)));
    if (usage >= 30 && usage <= 39) return character((shift ? digits_shifted : digits_plain)[usage - 30]);
    if (usage >= 44 && usage <= 56)
        return character((shift ? punctuation_shifted : punctuation_plain)[usage - 44]);
    if (usage >= 84 && usage <= 99) return character(keypad[usage - 84]);
    return {};
}

std::vector<std::string> KeyboardDecoder::feed(std::span<const std::uint8_t> read, Instant now) {
    std::vector<std::string> texts;
    if (read.size() < 8) return texts;
    KeyboardReport report;
    std::copy(read.end() - 8, read.end(), report.begin());
    const bool shift = (report[0] & shift_bits) != 0;
    auto keys = pressed_keys(report);
    for (std::uint8_t key : keys) {
        // A held key stays in every report until released: it types once.
        if (std::find(m_previous_keys.begin(), m_previous_keys.end(), key) != m_previous_keys.end()) continue;
        m_last_input = now;
        auto meaning = key_meaning(key, shift);
        if (meaning.kind == KeyMeaning::Kind::character) {
            if (m_text.size() >= max_text_bytes) {
                m_text.clear();
            } else {
                m_text += meaning.character;
            }
        } else if (meaning.kind == KeyMeaning::Kind::enter) {
            auto text = std::exchange(m_text, {});
            m_last_input.reset();
            if (text.size() >= min_text_bytes) texts.push_back(std::move(text));
        }
    }
    m_previous_keys = std::move(keys);
    return texts;
}

std::optional<std::string> KeyboardDecoder::flush_if_idle(Instant now) {
    if (!m_last_input || now - *m_last_input < idle_flush_after) return std::nullopt;
    m_last_input.reset();
    auto text = std::exchange(m_text, {});
    if (text.size() < min_text_bytes) return std::nullopt;
    return text;
}

}  // namespace kelto_lib::hardware::usb_scanner
