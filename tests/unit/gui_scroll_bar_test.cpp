// A scroll message moves the scroll bar control by a line, a tenth of its range, or to the
// thumb, the top or the bottom; Windows keeps it within the range.
#include "gui/scroll_bar_steps.h"

#include <gtest/gtest.h>

namespace tandel {
namespace {

TEST(ScrollBarSteps, EachCodeMovesFromTheMiddleOfARangeOfHundred) {
    const HWND bar = CreateWindowA("ScrollBar", "", SBS_HORZ, 0, 0, 100, 16, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    SetScrollRange(bar, SB_CTL, 0, 99, FALSE);
    const struct {
        WPARAM wParam;
        int start;
        int expected;
    } cases[] = {
        {SB_LINEUP, 50, 49},       {SB_LINEDOWN, 50, 51},        {SB_LINEUP, 0, 0},
        {SB_LINEDOWN, 99, 99},     {SB_PAGEUP, 50, 40},          {SB_PAGEDOWN, 50, 60},
        {SB_PAGEDOWN, 95, 99},     {SB_PAGEUP, 5, 0},            {MAKEWPARAM(SB_THUMBPOSITION, 30), 50, 30},
        {MAKEWPARAM(SB_THUMBTRACK, 70), 50, 70}, {SB_TOP, 50, 0}, {SB_BOTTOM, 50, 99},
        {SB_ENDSCROLL, 50, 50},
    };
    for (const auto& c : cases) {
        SetScrollPos(bar, SB_CTL, c.start, FALSE);
        MoveScrollBar(bar, c.wParam);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.expected) << "code " << LOWORD(c.wParam) << " from " << c.start;
    }
    DestroyWindow(bar);
}

TEST(ScrollBarSteps, APageIsAtLeastOne) {
    const HWND bar = CreateWindowA("ScrollBar", "", SBS_VERT, 0, 0, 16, 100, nullptr, nullptr, nullptr, nullptr);
    SetScrollRange(bar, SB_CTL, 0, 4, FALSE);
    SetScrollPos(bar, SB_CTL, 2, FALSE);
    MoveScrollBar(bar, SB_PAGEDOWN);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 3);
    DestroyWindow(bar);
}

}  // namespace
}  // namespace tandel
