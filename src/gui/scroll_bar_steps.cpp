// Moving a scroll bar control by the step its scroll message asks for.
#include "gui/scroll_bar_steps.h"

#include <algorithm>
#include <optional>

namespace tandel {
namespace {

std::optional<int> NewPosition(int code, int position, int minimum, int maximum, int thumb) {
    // A tenth of the span, counting both ends, and at least 1: a range of 0 to 99 gives 10, while
    // 0 to 5 gives 1.
    const int page = std::max((maximum - minimum + 1) / 10, 1);
    switch (code) {
        // Line steps stop at the bounds here. Page steps may overshoot and are left for
        // SetScrollPos to clamp.
        case SB_LINEUP: return position > minimum ? position - 1 : position;
        case SB_LINEDOWN: return position < maximum ? position + 1 : position;
        case SB_PAGEUP: return position - page;
        case SB_PAGEDOWN: return position + page;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: return thumb;
        case SB_TOP: return minimum;
        case SB_BOTTOM: return maximum;
        // Codes such as SB_ENDSCROLL give nothing, so the bar is not touched.
        default: return std::nullopt;
    }
}

}  // namespace

void MoveScrollBar(HWND bar, WPARAM wParam) {
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    const int position = GetScrollPos(bar, SB_CTL);
    // The low word holds the request code and the high word the thumb position, which only the two
    // thumb codes use.
    const auto moved = NewPosition(LOWORD(wParam), position, minimum, maximum, HIWORD(wParam));
    if (moved) SetScrollPos(bar, SB_CTL, *moved, TRUE);
}

}  // namespace tandel
