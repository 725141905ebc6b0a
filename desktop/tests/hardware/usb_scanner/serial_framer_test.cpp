/*
 * Tests how bytes from a serial scanner become texts and how its speed is found. The framer cuts
 * the stream at terminators or after silence, the trial judges from the first bytes whether a baud
 * rate is right, and a lookup picks the rate to begin with. Times are passed in as values, so the
 * silence cases run without waiting.
 */
#include "hardware/usb_scanner/serial_framer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kelto_lib::hardware::usb_scanner {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// Converts each char to an unsigned byte, so "\xE9" arrives as 0xE9 whatever the sign of char.
std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

/// One read of a scanner: its bytes and when they arrived, counted from the start.
struct Read {
    // May contain NUL; such a text must be built with an explicit length or it would be cut there.
    std::string bytes;
    std::chrono::milliseconds at;
};

TEST(SerialFramer, FramesTextsAtTerminatorsAndInSilence) {
    struct Case {
        const char* what;
        std::vector<Read> reads;
        std::chrono::milliseconds quiet_until;  // a read times out here
        std::vector<std::string> texts;
    };
    // In "12345678\r\n" the CR ends the text and the LF ends an empty fragment, which is dropped
    // like any below four bytes. The minimum counts UTF-8 bytes: two 0xE9 become four and pass.
    // Silence runs from the latest read: bytes at 300 ms and a flush at 600 ms leave 300 ms, below
    // the 400 ms needed. What follows a terminator in one read is not flushed until another read
    // adds to it. "\x02" is a separate literal because the digits after it would join the escape.
    const Case cases[] = {
        {"CR LF yields one text", {{"12345678\r\n", 0ms}}, 1000ms, {"12345678"}},
        {"LF and NUL end texts too", {{std::string("abcd\nefgh\0", 10), 0ms}}, 1000ms, {"abcd", "efgh"}},
        {"a text split over reads", {{"1234", 0ms}, {"5678\r", 50ms}}, 1000ms, {"12345678"}},
        {"silence ends a text without terminator", {{"ABCD", 0ms}}, 400ms, {"ABCD"}},
        {"too little silence keeps it", {{"ABCD", 0ms}}, 399ms, {}},
        {"silence counts from the last bytes", {{"AB", 0ms}, {"CD", 300ms}}, 600ms, {}},
        {"three bytes are never a text", {{"ABC", 0ms}}, 5000ms, {}},
        {"three bytes begin the next text", {{"ABC", 0ms}, {"DEF\r", 900ms}}, 2000ms, {"ABCDEF"}},
        {"a short fragment before a terminator is dropped", {{"AB\r1234\r", 0ms}}, 1000ms, {"1234"}},
        {"bytes after a terminator wait for a later read", {{"1234\rABCD", 0ms}}, 1000ms, {"1234"}},
        {"... and then flush with it", {{"1234\rABCD", 0ms}, {"E", 100ms}}, 500ms, {"1234", "ABCDE"}},
        {"Latin-1 bytes become UTF-8", {{"caf\xE9\r", 0ms}}, 1000ms, {"caf\xC3\xA9"}},
        {"two Latin-1 bytes are four UTF-8 bytes", {{"\xE9\xE9\r", 0ms}}, 1000ms, {"\xC3\xA9\xC3\xA9"}},
        {"control bytes are kept",
         {{"\x02"
           "1234\x03\r",
           0ms}},
         1000ms,
         {"\x02"
          "1234\x03"}},
    };
    for (const auto& c : cases) {
        // New for each case, so leftover bytes can't leak into the next one.
        SerialFramer framer;
        const Instant start{};
        std::vector<std::string> texts;
        for (const auto& read : c.reads) {
            auto bytes = bytes_of(read.bytes);
            for (auto& text : framer.feed(bytes, start + read.at)) texts.push_back(text);
        }
        if (auto text = framer.flush_if_idle(start + c.quiet_until)) texts.push_back(*text);
        EXPECT_EQ(texts, c.texts) << c.what;
    }
}

TEST(SerialFramer, EmptiesATextThatOutgrowsItsLimit) {
    SerialFramer framer;
    // The 513th byte empties the buffer and is dropped too, since the result is "1234" and not
    // "71234".
    std::string noise(513, '7');
    auto bytes = bytes_of(noise + "1234\r");
    EXPECT_EQ(framer.feed(bytes, Instant{}), std::vector<std::string>{"1234"});

    // Exactly 512 bytes still pass, on the same framer, which shows that it recovered from the
    // overflow.
    std::string full(512, 'x');
    bytes = bytes_of(full + "\r");
    EXPECT_EQ(framer.feed(bytes, Instant{}), std::vector<std::string>{full});
}

TEST(SerialFramer, RandomBytesNeverGrowTheBufferPastItsLimit) {
    std::mt19937 random(7);
    SerialFramer framer;
    Instant now{};
    std::vector<std::uint8_t> bytes;
    for (int read = 0; read < 20000; ++read) {
        bytes.resize(random() % 257);
        // About one byte in 256 is a terminator (three values of 256, in a third of the draws), so
        // both short texts and overflows turn up.
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random() % 3 == 0 ? random() : 'a' + random() % 26);
        now += std::chrono::milliseconds(random() % 500);
        for (const auto& text : framer.feed(bytes, now)) {
            EXPECT_GE(text.size(), min_text_bytes);
            EXPECT_LE(text.size(), max_text_bytes);
        }
        if (auto text = framer.flush_if_idle(now + std::chrono::milliseconds(random() % 800))) {
            EXPECT_GE(text->size(), min_text_bytes);
        }
        // Checked after every round, since the bound must hold between reads and not just for
        // delivered texts.
        ASSERT_LE(framer.pending_bytes(), max_text_bytes);
    }
}

TEST(RateTrial, FailsWhenMoreThanAThirdOfTheFirstBytesAreNoise) {
    struct Case {
        std::vector<std::string> reads;
        RateTrial::Verdict verdict;
    };
    // No verdict falls before eight bytes. Then noise fails above a third: 3 of 8 is too much, 2
    // of 8 passes, and 3 of 9, exactly a third, passes. CR, LF and NUL are not noise, or the third
    // case would have 3 of 8 and fail. Its s suffix keeps the NUL inside the string.
    const Case cases[] = {
        {{"1234567"}, RateTrial::Verdict::undecided},
        {{"12345678"}, RateTrial::Verdict::passed},
        {{"1234",
          "\r\n\0"
          "5"s},
         RateTrial::Verdict::passed},
        {{"12345\xFF\xFE"}, RateTrial::Verdict::undecided},
        {{"12345\xFF\xFE\x80"}, RateTrial::Verdict::failed},   // 3 of 8
        {{"123456\xFF\xFE"}, RateTrial::Verdict::passed},      // 2 of 8
        {{"1234\t\t\t\x7F"}, RateTrial::Verdict::failed},      // TAB and DEL count as noise
        {{"123456\xFF\xFE\x80"}, RateTrial::Verdict::passed},  // 3 of 9
    };
    for (const auto& c : cases) {
        RateTrial trial;
        auto verdict = RateTrial::Verdict::undecided;
        for (const auto& read : c.reads) {
            auto bytes = bytes_of(read);
            // Overwritten by each read, so the verdict after the last one is compared.
            verdict = trial.feed(bytes);
        }
        EXPECT_EQ(verdict, c.verdict) << c.reads.front();
    }
}

TEST(RateTrial, KeepsItsVerdictAndStopsSampling) {
    RateTrial trial;
    auto text = bytes_of("ABCDEFGH");
    auto noise = bytes_of("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
    EXPECT_EQ(trial.feed(text), RateTrial::Verdict::passed);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(trial.feed(noise), RateTrial::Verdict::passed);
    // The sample is released once the verdict stands, so a long session does not collect bytes
    // here.
    EXPECT_EQ(trial.sample_bytes(), 0u);
}

TEST(BaudRates, TheRequestedRatePicksWhereTheTrialStarts) {
    EXPECT_EQ(baud_rate_index(std::nullopt), 0u);
    EXPECT_EQ(baud_rate_index(115200), 0u);
    EXPECT_EQ(baud_rate_index(57600), 1u);
    EXPECT_EQ(baud_rate_index(38400), 2u);
    EXPECT_EQ(baud_rate_index(19200), 3u);
    EXPECT_EQ(baud_rate_index(9600), 4u);
    // An unlisted rate, like zero or none at all, falls back to the first entry, 115200.
    EXPECT_EQ(baud_rate_index(12345), 0u);
    EXPECT_EQ(baud_rate_index(0), 0u);
}

}  // namespace
}  // namespace kelto_lib::hardware::usb_scanner
