// Colour values of programs: COLORREFs while TRUECOLOR is on, 15-bit colours while it is off.
#include "graphics/color_value.h"

#include <gtest/gtest.h>

#include "expr/runtime_settings.h"

namespace tandel {
namespace {

class ColorValueTest : public ::testing::Test {
protected:
    void TearDown() override { gSettings.trueColor = true; }
};

TEST_F(ColorValueTest, TrueColorTakesTheValueAsItIs) {
    for (const int32_t value : {0, 0x123456, 0xFFFFFF, 0x7FFF}) EXPECT_EQ(ColorValue(value), COLORREF(value)) << value;
}

TEST_F(ColorValueTest, FifteenBitChannelsWidenToBytes) {
    gSettings.trueColor = false;
    const struct {
        int32_t value;
        COLORREF expected;
    } cases[] = {
        {0, RGB(0, 0, 0)},
        {0x001F, RGB(255, 0, 0)},
        {0x03E0, RGB(0, 255, 0)},
        {0x7C00, RGB(0, 0, 255)},
        {0x0421, RGB(15, 15, 15)},  // channel 1 is 1 × 8 + 7
        {0x7FFF, RGB(255, 255, 255)},
        {0x8000, RGB(0, 0, 0)},  // bits above blue's five stay out of the COLORREF
        {0xFC1F, RGB(255, 0, 255)},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorValue(c.value), c.expected) << std::hex << c.value;
}

TEST_F(ColorValueTest, ReadColoursComeBackInTheirLayout) {
    EXPECT_EQ(ProgramColorValue(RGB(1, 2, 3)), 0x030201);
    gSettings.trueColor = false;
    const struct {
        COLORREF color;
        int32_t expected;
    } cases[] = {
        {RGB(255, 0, 0), 0x001F},
        {RGB(0, 255, 0), 0x03E0},
        {RGB(0, 0, 255), 0x7C00},
        {RGB(255, 255, 255), 0x7FFF},
        {RGB(7, 8, 15), 0x0420},  // the low three bits of each byte are dropped
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramColorValue(c.color), c.expected) << std::hex << c.color;
    // Every 15-bit colour survives the round trip through a COLORREF.
    for (int32_t value = 0; value <= 0x7FFF; ++value) ASSERT_EQ(ProgramColorValue(ColorValue(value)), value);
}

}  // namespace
}  // namespace tandel
