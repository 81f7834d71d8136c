// The relay of mouse messages to the tooltips CREATE made.
#include "gui/tooltip_relay.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "gui/control_registers.h"

namespace tandel {
namespace {

// The same id goes to SetWindowSubclass and RemoveWindowSubclass, so the removal finds the pair
// that AddRelayedTooltip installed.
constexpr UINT_PTR kRelaySubclassId = 1;

// Relays mouse moves and left, right and middle button presses and releases. Double-clicks and the
// wheel are not relayed.
bool IsRelayedMessage(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: return true;
    }
    return false;
}

void Forget(HWND tooltip) {
    std::vector<HWND>& tooltips = gControls.tooltips;
    tooltips.erase(std::remove(tooltips.begin(), tooltips.end(), tooltip), tooltips.end());
}

LRESULT CALLBACK WatchTooltipEnd(HWND tooltip, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // WM_NCDESTROY is the last message a window gets, so the handle leaves gControls.tooltips
    // before it can be handed out again.
    if (message == WM_NCDESTROY) {
        Forget(tooltip);
        RemoveWindowSubclass(tooltip, WatchTooltipEnd, kRelaySubclassId);
    }
    return DefSubclassProc(tooltip, message, wParam, lParam);
}

}  // namespace

void AddRelayedTooltip(HWND tooltip) {
    // A tooltip whose subclass cannot be installed is never listed, because nothing would take it
    // off the list when it ends.
    if (!tooltip || !SetWindowSubclass(tooltip, WatchTooltipEnd, kRelaySubclassId, 0)) return;
    gControls.tooltips.push_back(tooltip);
}

void RelayMouseToTooltips(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (gControls.tooltips.empty() || !IsRelayedMessage(message)) return;
    MSG record{};
    record.hwnd = window;
    record.message = message;
    record.wParam = wParam;
    record.lParam = lParam;
    // A tooltip may go away while it handles the relay; the copy stays valid.
    const std::vector<HWND> tooltips = gControls.tooltips;
    for (HWND tooltip : tooltips) SendMessageA(tooltip, TTM_RELAYEVENT, 0, LPARAM(&record));
}

}  // namespace tandel
