#include "hardware/fingerprint/fingerprint_template.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "support/ridge_image.hpp"

namespace kelto_lib::hardware::fingerprint {
namespace {

using kelto_test::GreyImage;

CapturedImage captured(const GreyImage& image) {
    return {image.pixels, image.width, image.height};
}

std::vector<std::uint8_t> decode(const std::string& text) {
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()));
    EXPECT_GE(length, 0);
    std::size_t padding = text.size() - text.find_last_not_of('=') - 1;
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

/// Reads a template back into its views; fails the test when the bytes are not exactly views.
std::vector<TemplateView> read_template(const std::string& text) {
    auto bytes = decode(text);
    std::size_t offset = 0;
    auto next = [&] {
        std::int32_t value = 0;
        if (offset + 4 > bytes.size()) {
            ADD_FAILURE() << "the template ends inside a field";
            return value;
        }
        std::uint32_t raw = bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                            static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
        offset += 4;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    };
    std::vector<TemplateView> views(static_cast<std::size_t>(next()));
    for (auto& view : views) {
        view.resize(static_cast<std::size_t>(next()));
        for (auto& minutia : view) minutia = {next(), next(), next()};
    }
    EXPECT_EQ(offset, bytes.size()) << "bytes after the last view";
    return views;
}

TEST(FingerprintTemplate, OneMinutiaIsTwentyLittleEndianBytes) {
    const std::vector<TemplateView> views = {{{10, 20, 90}}};
    EXPECT_EQ(encode_template(views), "AQAAAAEAAAAKAAAAFAAAAFoAAAA=");
}

TEST(FingerprintTemplate, ViewsFollowOneAnotherWithTheirCounts) {
    const std::vector<TemplateView> views = {{{1, 2, 3}, {-4, 5, 359}}, {{7, 8, 0}}};
    auto text = encode_template(views);
    EXPECT_EQ(decode(text).size(), 4u + (4 + 2 * 12) + (4 + 12));
    EXPECT_EQ(read_template(text), views);
}

TEST(FingerprintTemplate, DirectionsBecomeDegreesInNistTerms) {
    const std::pair<int, int> cases[] = {{0, 270}, {2, 247},  {8, 180}, {16, 90},
                                         {24, 0},  {31, 281}, {6, 202}};
    for (auto [direction, theta] : cases)
        EXPECT_EQ(theta_degrees(direction), theta) << "direction " << direction;
}

TEST(FingerprintTemplate, RowsCountFromTheBottom) {
    EXPECT_EQ(to_xyt({12, 0, 16}, 400), (Minutia{12, 400, 90}));
    EXPECT_EQ(to_xyt({12, 399, 24}, 400), (Minutia{12, 1, 0}));
}

TEST(FingerprintTemplate, DrawnRidgesAreReadInTheirDirection) {
    // Each fork lies on ridges at `angle`; the detector reads its direction along the ridges,
    // one way or the other according to which way the fork opens.
    const auto forks = kelto_test::sample_forks();
    for (int sense : {1, -1}) {
        for (double angle : {0.0, 30.0, 45.0, 90.0, 135.0, 200.0, 300.0}) {
            SCOPED_TRACE("angle " + std::to_string(angle) + ", sense " + std::to_string(sense));
            auto image = kelto_test::draw_ridges(300, 400, angle, forks, sense);
            auto detected = platform::detect_minutiae(image.pixels, 300, 400);
            ASSERT_TRUE(detected) << detected.error();
            ASSERT_EQ(detected->size(), forks.size());
            double expected = std::fmod(angle + (sense > 0 ? 0 : 180), 360);
            for (const auto& minutia : *detected) {
                auto xyt = to_xyt(minutia, 400);
                double off = std::fabs(std::remainder(xyt.theta - expected, 360.0));
                EXPECT_LE(off, 12.0) << "theta " << xyt.theta << " for " << expected;
                bool near_a_fork = std::any_of(forks.begin(), forks.end(), [&](const kelto_test::Fork& fork) {
                    return std::abs(minutia.x - fork.x) <= 3 && std::abs(minutia.row - fork.row) <= 3;
                });
                EXPECT_TRUE(near_a_fork) << "minutia at " << minutia.x << ", " << minutia.row;
            }
        }
    }
}

TEST(FingerprintTemplate, EveryPressOfADrawnFingerShowsItsForksWhereThePressPutsThem) {
    // The reader stand-in's fingers: what a matcher is given must be the forks, moved and turned
    // as the press says, and nothing else.
    for (unsigned number : {1u, 2u, 3u}) {
        const auto finger = kelto_test::drawn_finger(number);
        for (unsigned pressing = 0; pressing < 7; ++pressing) {
            SCOPED_TRACE("finger " + std::to_string(number) + ", press " + std::to_string(pressing));
            const auto press = kelto_test::nth_press(pressing);
            auto image = kelto_test::press_finger(finger, press);
            auto detected = platform::detect_minutiae(image.pixels, 300, 400);
            ASSERT_TRUE(detected) << detected.error();
            std::size_t shown = 0;
            for (std::size_t index = 0; index < finger.forks.size(); ++index) {
                if (index == press.lost_fork) continue;
                ++shown;
                auto fork = kelto_test::pressed_fork(finger.forks[index], press, 300, 400);
                bool found = std::any_of(detected->begin(), detected->end(), [&](const auto& minutia) {
                    return std::abs(minutia.x - fork.x) <= 3 && std::abs(minutia.row - fork.row) <= 3;
                });
                EXPECT_TRUE(found) << "no minutia at fork " << fork.x << ", " << fork.row;
            }
            EXPECT_EQ(detected->size(), shown);
        }
    }
}

TEST(FingerprintTemplate, ARealTemplateHoldsTheDetectorsMinutiaeInOrder) {
    auto image = kelto_test::draw_ridges(300, 400, 45, kelto_test::sample_forks());
    auto detected = platform::detect_minutiae(image.pixels, 300, 400);
    ASSERT_TRUE(detected);
    const CapturedImage images[] = {captured(image), captured(image)};
    auto text = build_template(images);
    ASSERT_TRUE(text);
    auto views = read_template(*text);
    ASSERT_EQ(views.size(), 2u);
    TemplateView expected;
    for (const auto& minutia : *detected) expected.push_back(to_xyt(minutia, 400));
    EXPECT_EQ(views[0], expected);
    EXPECT_EQ(views[1], expected);
}

TEST(FingerprintTemplate, OnlyImagesWithMinutiaeGiveViews) {
    auto ridges = kelto_test::draw_ridges(300, 400, 30, kelto_test::sample_forks());
    auto blank = kelto_test::blank_image(300, 400);
    const CapturedImage second_only[] = {captured(blank), captured(ridges), captured(blank)};
    auto text = build_template(second_only);
    ASSERT_TRUE(text);
    EXPECT_EQ(read_template(*text).size(), 1u);

    const CapturedImage none[] = {captured(blank), captured(blank), captured(blank)};
    EXPECT_FALSE(build_template(none));
    EXPECT_FALSE(build_template({}));
}

TEST(FingerprintTemplate, ImagesOfUnusableSizesAreSkippedUnread) {
    auto ridges = kelto_test::draw_ridges(300, 400, 30, kelto_test::sample_forks());
    std::span<const std::uint8_t> pixels = ridges.pixels;
    const CapturedImage cases[] = {
        {pixels.first(24 * 400), 24, 400},        // narrower than 25
        {pixels.first(300 * 24), 300, 24},        // shorter than 25
        {pixels.first(300 * 400 - 1), 300, 400},  // one byte short
        {pixels, 2147483648u, 25},                // wider than an int
        {pixels, 65536, 32768},                   // 2^31 pixels
        {pixels, 46341, 46341},                   // 2^31 and more, with sides that fit
        {pixels, 18446744073709551615u, 18446744073709551615u},
    };
    for (const auto& image : cases) {
        EXPECT_FALSE(build_template({&image, 1})) << image.width << " × " << image.height;
    }
    // The same pixels at their true size do give a view.
    const CapturedImage whole{pixels, 300, 400};
    EXPECT_TRUE(build_template({&whole, 1}));
}

}  // namespace
}  // namespace kelto_lib::hardware::fingerprint
