// Real keyboard and mouse input for the runtime's main window, through the system's input queue.
#include "window_input.h"

#include <vector>

#include "deadline.h"
#include "window_queries.h"

namespace tandel::testdriver {
namespace {

constexpr DWORD kForegroundWaitMs = 2000;
constexpr DWORD kCursorWaitMs = 2000;
constexpr DWORD kPollIntervalMs = 10;
// Wine lets a thread reuse the key state it last read for up keys for 50 ms: a key pressed
// within that time would look up to GetAsyncKeyState.
constexpr DWORD kBeforePressMs = 60;
// A program sees a key or button held only if it polls while it is: the runtime handles its
// queued messages in one go, a release queued in the meantime included, before it polls again.
constexpr DWORD kHoldMs = 100;
// VkKeyScan's shift state bits and the modifier keys they stand for.
constexpr struct {
    int bit;
    WORD virtualKey;
} kShiftStateKeys[] = {{1, VK_SHIFT}, {2, VK_CONTROL}, {4, VK_MENU}};

INPUT KeyInput(WORD virtualKey, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = WORD(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT UnicodeInput(wchar_t character, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = WORD(character);
    input.ki.dwFlags = KEYEVENTF_UNICODE | (release ? KEYEVENTF_KEYUP : 0);
    return input;
}

INPUT MouseButtonInput(bool rightButton, bool release) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    if (rightButton) {
        input.mi.dwFlags = release ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
    } else {
        input.mi.dwFlags = release ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    }
    return input;
}

bool IsPress(const INPUT& input) {
    if (input.type == INPUT_KEYBOARD) return !(input.ki.dwFlags & KEYEVENTF_KEYUP);
    return input.mi.dwFlags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN);
}

// Returns once the window's thread has handled the input queued before: the first empty message
// is answered inside the thread's next message retrieval, which then takes the next queued
// message; the second is answered only at the retrieval after that, when that one is handled.
void LetWindowTakeInput(HWND window) {
    SendWithTimeout(window, WM_NULL, 0, 0);
    SendWithTimeout(window, WM_NULL, 0, 0);
}

// One event at a time, each handled before the next is queued and releases after a while, so
// that the program sees every intermediate state (a key held, a button down) as a user's slower
// hands would show it.
void SendOneByOne(HWND window, const std::vector<INPUT>& inputs) {
    for (INPUT input : inputs) {
        Sleep(IsPress(input) ? kBeforePressMs : kHoldMs);
        SendInput(1, &input, sizeof input);
        LetWindowTakeInput(window);
    }
}

// Presses the keys in order, then releases them in reverse order.
void PressTogether(HWND window, const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (const WORD key : keys) inputs.push_back(KeyInput(key, false));
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) inputs.push_back(KeyInput(*key, true));
    SendOneByOne(window, inputs);
}

void TypeCharacter(HWND window, wchar_t character) {
    const SHORT scan = VkKeyScanW(character);
    if (scan == -1) {
        SendOneByOne(window, {UnicodeInput(character, false), UnicodeInput(character, true)});
        return;
    }
    std::vector<WORD> keys;
    for (const auto& shift : kShiftStateKeys)
        if (HIBYTE(scan) & shift.bit) keys.push_back(shift.virtualKey);
    keys.push_back(LOBYTE(scan));
    PressTogether(window, keys);
}

// The cursor is placed first and the button pressed where it is, so the click lands exactly there.
void MoveCursorTo(POINT point) {
    const Deadline deadline = Deadline::After(kCursorWaitMs);
    POINT current{};
    do {
        SetCursorPos(point.x, point.y);
        GetCursorPos(&current);
        if (current.x == point.x && current.y == point.y) return;
        Sleep(kPollIntervalMs);
    } while (!deadline.Passed());
}

// Makes the window the foreground window, which gets the keyboard input.
void BringToFront(HWND window) {
    const Deadline deadline = Deadline::After(kForegroundWaitMs);
    // Without a window manager nothing raises a window that becomes the foreground one.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (GetForegroundWindow() == window) return;
    while (GetForegroundWindow() != window && !deadline.Passed()) {
        SetForegroundWindow(window);
        Sleep(kPollIntervalMs);
    }
    // Gaining the focus makes the window's thread take the keyboard state anew; input sent
    // before it has done so could be forgotten.
    LetWindowTakeInput(window);
}

}  // namespace

void TypeCharacters(HWND window, std::wstring_view text) {
    BringToFront(window);
    for (const wchar_t character : text) TypeCharacter(window, character);
}

void PressKeys(HWND window, const KeyStep& step) {
    BringToFront(window);
    std::vector<WORD> keys = step.modifiers;
    keys.push_back(step.key);
    PressTogether(window, keys);
}

void ClickAt(HWND window, POINT point, bool rightButton) {
    const HWND topLevel = GetAncestor(window, GA_ROOT);
    BringToFront(topLevel);
    ClientToScreen(window, &point);
    MoveCursorTo(point);
    LetWindowTakeInput(topLevel);
    SendOneByOne(topLevel, {MouseButtonInput(rightButton, false), MouseButtonInput(rightButton, true)});
}

}  // namespace tandel::testdriver
