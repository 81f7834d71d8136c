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

}  // namespace
}  // namespace tandel
