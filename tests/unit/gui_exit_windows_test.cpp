// The modes of EXITWINDOWS as ExitWindowsEx flags.
#include "gui/exit_windows.h"

#include <gtest/gtest.h>

namespace tandel {
namespace {

TEST(ExitWindowsModes, ZeroToSevenAreTheFourActionsThenForced) {
    struct Case {
        int32_t mode;
        uint32_t flags;
    };
    constexpr Case kCases[] = {
        {0, 1}, {1, 2}, {2, 8}, {3, 0},  // shut down, restart, power off, log off
        {4, 5}, {5, 6}, {6, 12}, {7, 4},  // the same with EWX_FORCE
    };
    for (const Case& c : kCases) EXPECT_EQ(ExitWindowsFlagsFor(c.mode), c.flags) << c.mode;
}

TEST(ExitWindowsModes, OtherValuesAreTheFlagsThemselves) {
    for (int32_t mode : {8, 16, 0x11, -1}) EXPECT_EQ(ExitWindowsFlagsFor(mode), uint32_t(mode)) << mode;
}

}  // namespace
}  // namespace tandel
