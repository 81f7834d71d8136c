// Moving a scroll bar control by the step its scroll message asks for.
#pragma once

#include <windows.h>

namespace tandel {

// Line steps move by one, page steps by a tenth of the range (at least 1); the thumb codes
// take the thumb position. Windows keeps the new position within the range.
void MoveScrollBar(HWND bar, WPARAM wParam);

}  // namespace tandel
