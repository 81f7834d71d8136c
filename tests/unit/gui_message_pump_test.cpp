// The pump's own handling of posted input: the user-input flag, accelerators, and system keys
// and commands turned into commands by the window style.
#include "gui/message_pump.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <utility>

#include "gui/event_registers.h"
#include "gui/window_classes.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

// Tests how PumpMessages handles messages posted to a window of the main class. Key and mouse
// input set the user-input flag, an accelerator in gWindows.accelerators sends its command while
// the key still arrives, and system keys and commands become menu items only when
// gWindows.styleFlags allows it. Results are read from gEvents, which SetUp resets after pumping
// the creation messages. TearDown clears the style and accelerators and removes any WM_QUIT left
// after the window is destroyed.
class MessagePump : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMainWindowClass();
        window_ = CreateWindowA(kMainWindowClass, "", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        PumpMessages();
        gEvents = EventRegisters{};
    }
    void TearDown() override {
        gWindows.styleFlags = 0;
        if (gWindows.accelerators) DestroyAcceleratorTable(std::exchange(gWindows.accelerators, nullptr));
        DestroyWindow(window_);
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    // Clears the menu item register, posts one message and pumps it, then returns the item the
    // pump recorded.
    int16_t MenuItemAfter(UINT message, WPARAM wParam) {
        gEvents.menuItem = 0;
        PostMessageA(window_, message, wParam, 0);
        PumpMessages();
        return gEvents.menuItem;
    }
    HWND window_ = nullptr;
};

TEST_F(MessagePump, KeyAndMouseMessagesSetTheUserInputFlag) {
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_CHAR), UINT(WM_MOUSEMOVE), UINT(WM_LBUTTONUP)}) {
        gEvents.userInputFlag = false;
        PostMessageA(window_, message, 0, 0);
        PumpMessages();
        EXPECT_TRUE(gEvents.userInputFlag) << message;
    }
    gEvents.userInputFlag = false;
    PostMessageA(window_, WM_USER, 0, 0);
    PumpMessages();
    EXPECT_FALSE(gEvents.userInputFlag);
}

TEST_F(MessagePump, SystemKeysAndCommandsBecomeCommandsOnlyWhenTheStyleSaysSo) {
    // Style 128 turns a system key into its key code and a system command into its low 16 bits, so
    // 0x12345 gives 0x2345. Style 256 converts only system commands (0x10064 gives 100), and style
    // 0 converts neither.
    const struct {
        int32_t flags;
        UINT message;
        WPARAM wParam;
        int16_t item;
    } cases[] = {
        {0, WM_SYSKEYDOWN, 'X', 0},         {128, WM_SYSKEYDOWN, 'X', 'X'},
        {256, WM_SYSKEYDOWN, 'X', 0},       {128, WM_SYSCOMMAND, 0x12345, 0x2345},
        {256, WM_SYSCOMMAND, 0x10064, 100},
    };
    for (const auto& c : cases) {
        gWindows.styleFlags = c.flags;
        EXPECT_EQ(MenuItemAfter(c.message, c.wParam), c.item) << c.flags << " " << c.message;
    }
}

TEST_F(MessagePump, AnAcceleratorSendsItsCommandAndTheKeyStillArrives) {
    ACCEL entry{FVIRTKEY, VK_F5, 77};
    gWindows.accelerators = CreateAcceleratorTableA(&entry, 1);
    gWindows.currentWindow = window_;
    EXPECT_EQ(MenuItemAfter(WM_KEYDOWN, VK_F5), 77);
    EXPECT_EQ(gEvents.lastKeyDown, VK_F5);
}

}  // namespace
}  // namespace tandel
