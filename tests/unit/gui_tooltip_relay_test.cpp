// The relay of mouse messages to tooltips: every relayed window gets them, and a destroyed one
// leaves the list at once, since Windows may give its handle to another window.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "gui/control_registers.h"
#include "gui/tooltip_relay.h"

namespace tandel {
namespace {

// Tests the list of tooltips that receive relayed mouse messages, using windows of a class whose
// procedure counts TTM_RELAYEVENT in gRelayedEvents. Tooltips enter gControls.tooltips through
// AddRelayedTooltip, and RelayMouseToTooltips sends the relay to the listed windows. Destroying a
// listed window, on its own or along with its owner, takes it off the list with no further call.
int gRelayedEvents = 0;

LRESULT CALLBACK CountRelays(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TTM_RELAYEVENT) ++gRelayedEvents;
    return DefWindowProcA(window, message, wParam, lParam);
}

class TooltipRelay : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = CountRelays;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "RelayCounter";
        RegisterClassA(&windowClass);
        // The shared tooltip list and the counter are emptied so each test starts from none.
        gControls.tooltips.clear();
        gRelayedEvents = 0;
    }
    static HWND CreateCounter() {
        return CreateWindowA("RelayCounter", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
};

TEST_F(TooltipRelay, MouseMessagesReachEveryTooltipOthersNone) {
    const HWND first = CreateCounter(), second = CreateCounter();
    AddRelayedTooltip(first);
    AddRelayedTooltip(second);
    RelayMouseToTooltips(first, WM_MOUSEMOVE, 0, 0);
    RelayMouseToTooltips(first, WM_MBUTTONUP, 0, 0);
    RelayMouseToTooltips(first, WM_KEYDOWN, 0, 0);
    RelayMouseToTooltips(first, WM_MOUSEWHEEL, 0, 0);
    EXPECT_EQ(gRelayedEvents, 4);
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST_F(TooltipRelay, ADestroyedTooltipLeavesTheList) {
    const HWND kept = CreateCounter(), destroyed = CreateCounter();
    AddRelayedTooltip(kept);
    AddRelayedTooltip(destroyed);
    DestroyWindow(destroyed);
    // Destroying the window removes it from the list without any call to the relay code.
    ASSERT_EQ(gControls.tooltips.size(), 1u);
    EXPECT_EQ(gControls.tooltips.front(), kept);
    RelayMouseToTooltips(kept, WM_LBUTTONDOWN, 0, 0);
    // Only the kept tooltip is left to count the relay, so the count is one.
    EXPECT_EQ(gRelayedEvents, 1);
    DestroyWindow(kept);
    EXPECT_TRUE(gControls.tooltips.empty());
}

TEST_F(TooltipRelay, AToolTipDestroyedWithItsOwnerLeavesTheList) {
    const HWND owner = CreateCounter();
    const HWND tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, 0, 0, 10, 10, owner, nullptr,
                                         nullptr, nullptr);
    ASSERT_NE(tooltip, nullptr);
    AddRelayedTooltip(tooltip);
    ASSERT_EQ(gControls.tooltips.size(), 1u);
    DestroyWindow(owner);
    // A tooltip with an owner is destroyed along with that owner, and the list drops it too.
    EXPECT_FALSE(IsWindow(tooltip));
    EXPECT_TRUE(gControls.tooltips.empty());
}

}  // namespace
}  // namespace tandel
