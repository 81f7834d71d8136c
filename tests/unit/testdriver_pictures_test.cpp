// The test driver's pictures: BMP files written and read back, comparisons within a tolerance.
#include "bmp_format.h"
#include "picture.h"

#include <gtest/gtest.h>

namespace tandel::testdriver {
namespace {

// Three pixels wide, so that every row needs padding.
Picture SmallPicture() { return Picture{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000}}; }

TEST(DriverPictures, BmpRoundTripKeepsEveryPixel) {
    const Picture original = SmallPicture();
    const auto bytes = EncodeBmp(original);
    // Each row is 3 × 3 = 9 bytes, padded to 12, so two rows add 24 to the 14-byte file header and
    // 40-byte info header: 78 bytes.
    EXPECT_EQ(bytes.size(), 14u + 40u + 2u * 12u);
    const auto decoded = DecodeBmp(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(DriverPictures, BrokenBmpsAreRefused) {
    const auto good = EncodeBmp(SmallPicture());
    auto truncated = good;
    truncated.pop_back();
    auto notBmp = good;
    notBmp[0] = 'X';
    auto paletted = good;
    // Byte 28 is the bit count in the 40-byte info header, and 8 bits is refused. Ten bytes do not
    // cover even the file header.
    paletted[28] = 8;
    for (const auto& bytes : {truncated, notBmp, paletted, std::vector<uint8_t>(10)}) EXPECT_FALSE(DecodeBmp(bytes));
}

TEST(DriverPictures, ComparisonCountsPixelsBeyondTheChannelTolerance) {
    const Picture expected = SmallPicture();
    Picture actual = expected;
    actual.pixels[0] = 0xF00000;  // red off by 15
    actual.pixels[3] = 0x12345F;  // blue off by 9
    // Two pixels differ: red by 0xFF - 0xF0 = 15 and blue by 0x5F - 0x56 = 9. A channel tolerance
    // of 9 forgives the blue one and 15 forgives both. A pixel tolerance of 2 lets both
    // differences pass, while 1 still reports both pixels.
    const struct {
        PictureTolerance tolerance;
        const char* outcome;
    } cases[] = {
        {{0, 0}, "2 pixels differ"}, {{9, 0}, "1 pixels differ"}, {{15, 0}, "match"},
        {{0, 2}, "match"},           {{0, 1}, "2 pixels differ"},
    };
    for (const auto& check : cases)
        EXPECT_EQ(ComparePictures(actual, expected, check.tolerance), check.outcome)
            << check.tolerance.channel << "/" << check.tolerance.pixels;
    EXPECT_EQ(ComparePictures(expected, expected, {}), "match");
}

TEST(DriverPictures, DifferentSizesNeverMatch) {
    const Picture wide{4, 2, std::vector<uint32_t>(8)};
    // A size mismatch is reported even at the widest tolerances.
    EXPECT_EQ(ComparePictures(wide, SmallPicture(), {255, 100}), "size 4x2, expected 3x2");
}

}  // namespace
}  // namespace tandel::testdriver
