// The relay of mouse messages to the tooltips CREATE made, which they need to know when to
// show themselves over the tools of windows they do not subclass.
#pragma once

#include <windows.h>

namespace tandel {

// From now on the tooltip gets the mouse messages of the runtime's windows, until it is
// destroyed: it then leaves the list at once, since its handle may be given to another window.
void AddRelayedTooltip(HWND tooltip);

// First in every runtime window procedure: mouse moves and button messages go to each tooltip.
void RelayMouseToTooltips(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tandel
