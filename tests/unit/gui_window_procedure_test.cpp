// What the main-window and "DIALOG" procedures record for messages sent to them.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "gui/event_registers.h"
#include "gui/window_classes.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

// Each test starts with a main window, a "DIALOG" window and a button with id 7 that is a child of
// the main window. The button gives WM_COMMAND and WM_NOTIFY a real control handle to carry.
class WindowProcedure : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMainWindowClass();
        RegisterDialogClass();
        gEvents = EventRegisters{};
        window_ = CreateWindowA(kMainWindowClass, "", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        dialog_ = CreateWindowA(kDialogWindowClass, "", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        button_ = CreateWindowA("Button", "", WS_CHILD, 0, 0, 20, 20, window_, HMENU(7), nullptr, nullptr);
        // The registers are cleared a second time because creating the windows already sends
        // messages through the procedures. Without this reset, those creation messages would show
        // up in the tests.
        gEvents = EventRegisters{};
    }
    // The button is not destroyed by itself, because destroying its parent `window_` destroys it
    // too.
    void TearDown() override {
        DestroyWindow(dialog_);
        DestroyWindow(window_);
    }
    // Takes the key codes in queue order until the queue is empty, so each call sees only the
    // codes pushed since the last call.
    std::vector<uint8_t> TakeKeys() {
        std::vector<uint8_t> codes;
        while (!gEvents.keys.Empty()) codes.push_back(gEvents.keys.TakeFirst());
        return codes;
    }
    HWND window_ = nullptr;
    HWND dialog_ = nullptr;
    HWND button_ = nullptr;
};

// Even a message the procedure has no case for, here WM_USER + 5, is stored with its window and
// both parameters. The window it went to becomes the current window.
TEST_F(WindowProcedure, EveryMessageIsTheLastMessageAndTheCurrentWindow) {
    SendMessageA(window_, WM_USER + 5, 6, 7);
    EXPECT_EQ(gEvents.lastMessage.window, window_);
    EXPECT_EQ(gEvents.lastMessage.message, UINT(WM_USER + 5));
    EXPECT_EQ(gEvents.lastMessage.wParam, WPARAM(6));
    EXPECT_EQ(gEvents.lastMessage.lParam, LPARAM(7));
    EXPECT_EQ(gWindows.currentWindow, window_);
}

TEST_F(WindowProcedure, MenuCommandsClearTheMouseAndTheDefaultItemBecomes255) {
    const struct {
        WPARAM command;
        int16_t item;
    } cases[] = {{32767, 255}, {MAKEWPARAM(12, 1), 12}, {40000, -25536}};
    for (const auto& c : cases) {
        // The mouse position and left button are set before each command, so the test can see that
        // the command clears them again.
        gEvents.mouseX = gEvents.mouseY = 9;
        gEvents.leftButton = true;
        SendMessageA(window_, WM_COMMAND, c.command, 0);
        EXPECT_EQ(gEvents.menuItem, c.item) << c.command;
        EXPECT_EQ(gEvents.mouseX + gEvents.mouseY, 0);
        EXPECT_FALSE(gEvents.leftButton);
    }
}

TEST_F(WindowProcedure, ControlCommandsSetTheCommandButADoubleClickOnlyPushesThree) {
    // A nonzero lParam with the button handle marks a control command, not a menu command. The
    // control id 7 is recorded, and the menu item becomes its negative, -7.
    SendMessageA(window_, WM_COMMAND, MAKEWPARAM(7, 0), LPARAM(button_));
    EXPECT_TRUE(gEvents.commandFlag);
    EXPECT_EQ(gEvents.menuItem, -7);
    EXPECT_EQ(gEvents.commandControlId, 7);
    EXPECT_EQ(gEvents.focusAtEvent, button_);
    gEvents = EventRegisters{};
    // With notification code 2 the command flag stays clear, and the key code 3 is the only thing
    // queued.
    SendMessageA(window_, WM_COMMAND, MAKEWPARAM(7, 2), LPARAM(button_));
    EXPECT_FALSE(gEvents.commandFlag);
    EXPECT_EQ(TakeKeys(), std::vector<uint8_t>{3});
}

TEST_F(WindowProcedure, ButtonsSetAndClearTheirFlagsAndThePosition) {
    // MAKELPARAM stores -3 as the high word 0xFFFD. The expected mouseY of -3 shows the coordinate
    // is read back as a signed 16-bit value.
    SendMessageA(window_, WM_LBUTTONDOWN, 0, MAKELPARAM(10, -3));
    EXPECT_TRUE(gEvents.leftButton);
    EXPECT_EQ(gEvents.mouseX, 10);
    EXPECT_EQ(gEvents.mouseY, -3);
    // Pressing the right button also clears the left button's flag.
    SendMessageA(window_, WM_RBUTTONDOWN, 0, MAKELPARAM(11, 12));
    EXPECT_FALSE(gEvents.leftButton);
    EXPECT_TRUE(gEvents.rightButton);
    SendMessageA(window_, WM_RBUTTONUP, 0, MAKELPARAM(11, 12));
    EXPECT_FALSE(gEvents.rightButton);
    EXPECT_EQ(gEvents.focusAtEvent, window_);
}

TEST_F(WindowProcedure, KeysTimersAndNotificationsLandInTheirRegisters) {
    SendMessageA(window_, WM_CHAR, 'a', 0);
    // 0x141 is recorded as 0x41, so only its low byte is kept.
    SendMessageA(window_, WM_KEYDOWN, 0x141, 0);
    EXPECT_EQ(gEvents.lastChar, 'a');
    EXPECT_EQ(gEvents.lastKeyDown, 0x41);
    // Timer id 3 leaves the timer flag clear, while id 2 sets it.
    SendMessageA(window_, WM_TIMER, 3, 0);
    EXPECT_FALSE(gEvents.timerFlag);
    SendMessageA(window_, WM_TIMER, 2, 0);
    EXPECT_TRUE(gEvents.timerFlag);
    // The fields are hwndFrom, idFrom and code. Code -2 is NM_CLICK, and the click id and control
    // are taken from idFrom and hwndFrom.
    NMHDR header{button_, 7, UINT(-2)};
    SendMessageA(window_, WM_NOTIFY, 7, LPARAM(&header));
    EXPECT_EQ(gEvents.notifyClickId, 7);
    EXPECT_EQ(gEvents.notifyControl, button_);
    EXPECT_TRUE(gEvents.notifyFlag);
}

TEST_F(WindowProcedure, RegisteredMessagesAreQueuedAndAnswerTheirResult) {
    // The table is filled from index 1 and `count` 2 covers indices 1 and 2. Each entry pairs a
    // message number with the value SendMessageA returns for it. 0x8003 is in no entry, so it
    // returns 0 and is not queued.
    gEvents.userMessages.entries[1] = {0x8001, 0x8001};
    gEvents.userMessages.entries[2] = {0x8002, 42};
    gEvents.userMessages.count = 2;
    EXPECT_EQ(SendMessageA(window_, 0x8001, 1, 2), 0x8001);
    EXPECT_EQ(SendMessageA(dialog_, 0x8002, 3, 4), 42);
    EXPECT_EQ(SendMessageA(window_, 0x8003, 0, 0), 0);
    ASSERT_EQ(gEvents.userMessageQueue.size(), 2u);
    EXPECT_EQ(gEvents.userMessageQueue[0].window, window_);
    EXPECT_EQ(gEvents.userMessageQueue[1].window, dialog_);
    EXPECT_EQ(gEvents.userMessageQueue[1].lParam, LPARAM(4));
    // After both matches, the id register holds the later one, 0x8002.
    EXPECT_EQ(gEvents.lastUserMessageId, 0x8002);
}

TEST_F(WindowProcedure, DialogEnterAndEscapePushTheirCodes) {
    // IDOK, IDCANCEL and WM_SIZE sent to the dialog push 13, 2 and 4, in the order they arrive.
    SendMessageA(dialog_, WM_COMMAND, IDOK, 0);
    SendMessageA(dialog_, WM_COMMAND, IDCANCEL, 0);
    SendMessageA(dialog_, WM_SIZE, 0, 0);
    EXPECT_EQ(TakeKeys(), (std::vector<uint8_t>{13, 2, 4}));
    EXPECT_EQ(gWindows.dialogWindow, dialog_);
    // MESSAGEMODE 1 (the default) records every dialog command as well.
    EXPECT_EQ(gEvents.commandControlId, IDCANCEL);
}

}  // namespace
}  // namespace tandel
