// Port instructions where the system refuses them: stepped over, with the value each one moved.
#include "devices/port_access.h"

#include <gtest/gtest.h>

namespace tandel {
namespace {

// A refused write reports the value cut to the instruction's width: a byte write of 0x12345 moves
// 0x45, a word write of 0xABCD1234 moves 0x1234.
TEST(RefusedPortInstructions, AWriteShowsTheValueCutToTheInstructionsWidth) {
    struct Case {
        PortTransfer (*write)(uint16_t, uint32_t);
        uint32_t value;
        uint32_t putOut;
    };
    const Case kCases[] = {
        {WritePortByte, 0x1FF, 0xFF},      {WritePortByte, 0x12345, 0x45},
        {WritePortWord, 0x1FFFF, 0xFFFF},  {WritePortWord, 0xABCD1234, 0x1234},
    };
    for (const Case& c : kCases) {
        const PortTransfer transfer = c.write(0x378, c.value);
        EXPECT_TRUE(transfer.refused) << c.value;
        EXPECT_EQ(transfer.value, c.putOut) << c.value;
    }
}

// A refused read has no device to answer and reports every bit of its width set: 0xFF for a byte,
// 0xFFFF for a word.
TEST(RefusedPortInstructions, AReadGivesAllBitsOfItsWidth) {
    const PortTransfer byte = ReadPortByte(0x379);
    const PortTransfer word = ReadPortWord(0x37A);
    EXPECT_TRUE(byte.refused);
    EXPECT_EQ(byte.value, 0xFFu);
    EXPECT_TRUE(word.refused);
    EXPECT_EQ(word.value, 0xFFFFu);
}

}  // namespace
}  // namespace tandel
