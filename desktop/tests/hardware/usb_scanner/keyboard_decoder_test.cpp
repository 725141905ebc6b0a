/*
 * Checks the way from raw keyboard reports to scanner texts: the meaning of one key, the keys held
 * in one report, and the decoder that compares successive reports and gathers characters. Helpers
 * build the reports and run them through a fresh decoder on an invented clock, so nothing here
 * sleeps. A text comes out at Enter or after enough silence, and the last two tests push its
 * length to the limit.
 */
#include "hardware/usb_scanner/keyboard_decoder.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kelto_lib::hardware::usb_scanner {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t left_shift = 0x02;
constexpr std::uint8_t right_shift = 0x20;
// A key usage, sent in a key slot, whereas the two Shift values above are bits of the modifier
// byte.
constexpr std::uint8_t enter = 40;

// Lays out an eight-byte report: modifiers first, a byte left at zero, then six key slots. Pass at
// most six keys, as the index is not checked.
std::vector<std::uint8_t> report(std::uint8_t modifiers, std::initializer_list<std::uint8_t> keys) {
    std::vector<std::uint8_t> bytes{modifiers, 0, 0, 0, 0, 0, 0, 0};
    std::size_t at = 2;
    for (auto key : keys) bytes[at++] = key;
    return bytes;
}

// No modifier and no key: the decoder sees that everything was let go, so the same key can type
// again.
const std::vector<std::uint8_t> release = report(0, {});

/// Feeds reports 10 ms apart and gathers the texts; a read times out `quiet` after the last one.
std::vector<std::string> type(const std::vector<std::vector<std::uint8_t>>& reads,
                              std::chrono::milliseconds quiet = 0ms) {
    KeyboardDecoder decoder;
    Instant now{};
    std::vector<std::string> texts;
    for (const auto& read : reads) {
        // Advanced before the feed, so the first read arrives at 10 ms and the fourth at 40 ms.
        now += 10ms;
        for (auto& text : decoder.feed(read, now)) texts.push_back(text);
    }
    // One flush attempt after all reads. With the default of 0 ms no silence has passed, so what
    // comes back was ended by Enter.
    if (auto text = decoder.flush_if_idle(now + quiet)) texts.push_back(*text);
    return texts;
}

/// A press and a release for each key.
std::vector<std::vector<std::uint8_t>> presses(
    std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> keys) {
    std::vector<std::vector<std::uint8_t>> reads;
    for (auto [modifiers, key] : keys) {
        reads.push_back(report(modifiers, {key}));
        reads.push_back(release);
    }
    return reads;
}

TEST(KeyMeaning, FollowsTheKeyboardUsageTable) {
    struct Case {
        std::uint8_t usage;
        char plain;
        char shifted;
    };
    // From usage 84 on these are keypad keys, whose two characters are equal because Shift does
    // not change them.
    const Case characters[] = {
        {4, 'a', 'A'},  {29, 'z', 'Z'},  {30, '1', '!'}, {31, '2', '@'}, {32, '3', '#'}, {33, '4', '$'},
        {34, '5', '%'}, {35, '6', '^'},  {36, '7', '&'}, {37, '8', '*'}, {38, '9', '('}, {39, '0', ')'},
        {44, ' ', ' '}, {45, '-', '_'},  {46, '=', '+'}, {47, '[', '{'}, {48, ']', '}'}, {49, '\\', '|'},
        {51, ';', ':'}, {52, '\'', '"'}, {53, '`', '~'}, {54, ',', '<'}, {55, '.', '>'}, {56, '/', '?'},
        {84, '/', '/'}, {85, '*', '*'},  {86, '-', '-'}, {87, '+', '+'}, {89, '1', '1'}, {97, '9', '9'},
        {98, '0', '0'}, {99, '.', '.'},
    };
    for (const auto& c : characters) {
        EXPECT_EQ(key_meaning(c.usage, false).kind, KeyMeaning::Kind::character) << int(c.usage);
        EXPECT_EQ(key_meaning(c.usage, false).character, c.plain) << int(c.usage);
        EXPECT_EQ(key_meaning(c.usage, true).character, c.shifted) << int(c.usage);
    }
    // The main Enter and the keypad's; Shift must not turn either into something else.
    for (std::uint8_t usage : {std::uint8_t{40}, std::uint8_t{88}}) {
        EXPECT_EQ(key_meaning(usage, false).kind, KeyMeaning::Kind::enter);
        EXPECT_EQ(key_meaning(usage, true).kind, KeyMeaning::Kind::enter);
    }
    // Gaps around and between the character ranges, including 42, Backspace, which a case further
    // down relies on.
    for (int usage : {0, 1, 2, 3, 41, 42, 43, 50, 57, 70, 83, 100, 101, 224, 255})
        EXPECT_EQ(key_meaning(static_cast<std::uint8_t>(usage), true).kind, KeyMeaning::Kind::ignored)
            << usage;
}

TEST(PressedKeys, AreTheNonZeroKeyBytes) {
    // The first two bytes are skipped although they are not zero, and empty slots between keys do
    // not end the search.
    EXPECT_EQ(pressed_keys({0x02, 0x09, 0, 5, 0, 0, 7, 0}), (std::vector<std::uint8_t>{5, 7}));
    EXPECT_EQ(pressed_keys({0xFF, 0xFF, 0, 0, 0, 0, 0, 0}), std::vector<std::uint8_t>{});
}

TEST(KeyboardDecoder, TypesScannerTexts) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::uint8_t>> reads;
        std::chrono::milliseconds quiet;
        std::vector<std::string> texts;
    };
    // A key types when it was absent from the previous report: 30, 30, 30, then 30 with 31 gives
    // "12", not "1112". For silence, the fourth read is at 40 ms, so a flush at 440 ms delivers
    // and one at 439 ms does not. In the short-read case the three-byte read changes nothing, so
    // 30 still counts as held and types no second "1". Nine-byte reads start with a report id,
    // which shifts the modifiers and keys by one.
    const Case cases[] = {
        {"Shift for the letters, then Enter",
         presses({{left_shift, 4}, {right_shift, 5}, {left_shift, 6}, {0, 30}, {0, 31}, {0, 32}, {0, enter}}),
         0ms,
         {"ABC123"}},
        {"a held key types once",
         {report(0, {30}), report(0, {30}), report(0, {30}), report(0, {30, 31}), report(0, {31}),
          report(0, {32}), report(0, {32, 33}), report(0, {enter})},
         0ms,
         {"1234"}},
        {"a release between two presses types twice",
         {report(0, {30}), release, report(0, {30}), release, report(0, {30}), report(0, {30}), release,
          report(0, {30}), report(0, {enter})},
         0ms,
         {"1111"}},
        {"keys of one report type in order", {report(0, {30, 31, 32, 33, enter})}, 0ms, {"1234"}},
        {"two characters then Enter are dropped", presses({{0, 30}, {0, 31}, {0, enter}}), 1000ms, {}},
        // Silence counts from the last new key, which ends these reads.
        {"four characters without Enter flush in silence",
         {report(0, {30}), report(0, {31}), report(0, {32}), report(0, {33})},
         400ms,
         {"1234"}},
        {"too little silence keeps them",
         {report(0, {30}), report(0, {31}), report(0, {32}), report(0, {33})},
         399ms,
         {}},
        {"three characters are dropped in silence",
         {report(0, {30}), report(0, {31}), report(0, {32})},
         400ms,
         {}},
        {"keypad digits ignore Shift",
         presses({{left_shift, 89}, {0, 90}, {right_shift, 98}, {0, 99}, {left_shift, 88}}),
         0ms,
         {"120."}},
        {"Backspace is ignored, not a deletion",
         presses({{0, 30}, {0, 42}, {0, 31}, {0, 32}, {0, 33}, {0, enter}}),
         0ms,
         {"1234"}},
        {"Control, Alt and GUI are ignored",
         presses({{0x01, 4}, {0x04, 5}, {0x08, 6}, {0x40, 7}, {0, enter}}),
         0ms,
         {"abcd"}},
        {"a leading report id is skipped",
         {{1, left_shift, 0, 4, 0, 0, 0, 0, 0},
          {1, 0, 0, 30, 0, 0, 0, 0, 0},
          {1, 0, 0, 31, 0, 0, 0, 0, 0},
          {1, 0, 0, 32, 0, 0, 0, 0, 0},
          {1, 0, 0, enter, 0, 0, 0, 0, 0}},
         0ms,
         {"A123"}},
        {"short reads are ignored and keep the previous keys",
         {report(0, {30}),
          {0, 0, 31},
          report(0, {30}),
          report(0, {31}),
          report(0, {32}),
          report(0, {33}),
          report(0, {enter})},
         0ms,
         {"1234"}},
        {"two texts",
         presses(
             {{0, 30}, {0, 31}, {0, 32}, {0, 33}, {0, enter}, {0, 34}, {0, 35}, {0, 36}, {0, 37}, {0, 88}}),
         0ms,
         {"1234", "5678"}},
    };
    for (const auto& c : cases) EXPECT_EQ(type(c.reads, c.quiet), c.texts) << c.what;
}

TEST(KeyboardDecoder, AnAppendToAFullTextEmptiesIt) {
    std::vector<std::vector<std::uint8_t>> reads;
    // The release makes each press a new one; 512 equal reports in a row would type a single
    // character.
    for (int i = 0; i < 512; ++i) {
        reads.push_back(report(0, {4}));
        reads.push_back(release);
    }
    // Copied while exactly 512 characters are pending: with Enter they are still delivered whole,
    // so the limit itself is allowed.
    auto full = reads;
    full.push_back(report(0, {enter}));
    EXPECT_EQ(type(full), std::vector<std::string>{std::string(512, 'a')});

    reads.push_back(report(0, {5}));  // the 513th character empties the text
    // A 0 here builds an empty report, a release. The result is "1234" and not "b1234", so the
    // character that overflowed is lost with the rest. The braces around enter give the list a
    // single type, which the loop needs.
    for (int key : {30, 0, 31, 0, 32, 0, 33, 0, int{enter}})
        reads.push_back(report(0, {static_cast<std::uint8_t>(key)}));
    EXPECT_EQ(type(reads), std::vector<std::string>{"1234"});
}

TEST(KeyboardDecoder, RandomReportsNeverGrowTheTextPastItsLimit) {
    // A fixed seed, so a failure repeats on the next run.
    std::mt19937 random(11);
    KeyboardDecoder decoder;
    Instant now{};
    std::vector<std::uint8_t> read;
    for (int i = 0; i < 50000; ++i) {
        // From 0 to 64 bytes, which covers empty, short and overlong reads.
        read.resize(random() % 65);
        // Half of the bytes stay below 100, where the character usages lie, so that texts really
        // form; the others take any value.
        for (auto& byte : read) byte = static_cast<std::uint8_t>(random() % 2 ? random() % 100 : random());
        now += std::chrono::milliseconds(random() % 300);
        for (const auto& text : decoder.feed(read, now)) {
            EXPECT_GE(text.size(), min_text_bytes);
            EXPECT_LE(text.size(), max_text_bytes);
        }
        // The flush looks up to 799 ms ahead without moving the clock, so the next read may carry
        // an earlier time than this flush did.
        if (random() % 4 == 0) (void)decoder.flush_if_idle(now + std::chrono::milliseconds(random() % 800));
        ASSERT_LE(decoder.pending_characters(), max_text_bytes);
    }
}

}  // namespace
}  // namespace kelto_lib::hardware::usb_scanner
