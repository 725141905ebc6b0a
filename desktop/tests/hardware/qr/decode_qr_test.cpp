/*
 * Draws QR codes into a blank picture and checks that decode_qr returns the text of each one, or
 * an empty list when size and bytes disagree.
 */
#include "hardware/qr/decode_qr.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/qr_frames.hpp"

namespace {

using kelto_lib::hardware::decode_qr;

TEST(DecodeQr, ReadsEveryCodeInView) {
    auto picture = kelto_test::blank_picture(640, 480);
    kelto_test::draw_qr(picture, "vudivodu://QRScanner?cardKey=K-1001", 10, 10, 6);
    kelto_test::draw_qr(picture, "vudivodu://QRScanner?cardKey=K-2002", 330, 200, 6);
    auto texts = decode_qr(640, 480, picture.pixels);
    // Sorted so that the test does not depend on the order in which codes are found.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"vudivodu://QRScanner?cardKey=K-1001",
                                               "vudivodu://QRScanner?cardKey=K-2002"}));
}

TEST(DecodeQr, SizesThatDoNotFitTheBytesGiveNothing) {
    auto picture = kelto_test::blank_picture(640, 480);
    kelto_test::draw_qr(picture, "card", 10, 10, 8);
    // Shows that the picture is readable, so the empty results below come from the sizes.
    ASSERT_EQ(decode_qr(640, 480, picture.pixels).size(), 1u);
    // 640 × 480 needs 307,200 bytes; this is one short.
    EXPECT_TRUE(decode_qr(640, 480, std::span(picture.pixels).first(307'199)).empty());
    EXPECT_TRUE(decode_qr(0, 480, picture.pixels).empty());
    EXPECT_TRUE(decode_qr(640, 0, picture.pixels).empty());
    // In 32 bits this product would wrap to 1 and seem to fit.
    EXPECT_TRUE(decode_qr(0xFFFF'FFFF, 0xFFFF'FFFF, picture.pixels).empty());
    EXPECT_TRUE(decode_qr(640, 480, kelto_test::blank_picture(640, 480).pixels).empty()) << "no code in view";
}

}  // namespace
