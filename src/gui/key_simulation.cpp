// Typing into windows with synthesised key presses (@SENDKEYS, @SENDKEY) and finding a
// top-level window by the beginning of its title (@FINDWINDOW).
#include "gui/key_simulation.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "gui/function_results.h"
#include "gui/key_text.h"
#include "gui/message_pump.h"

namespace tandel {
namespace {

constexpr int kLongestTitle = 32767;
constexpr UINT kTitleTimeoutMs = 50;

// keybd_event with the key's own scan code: a flag ORed into it would make another key of it
// (Alt 0x38 would become Space 0x39).
void SendKeyEvent(uint8_t virtualKey, bool release) {
    keybd_event(virtualKey, BYTE(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)), release ? KEYEVENTF_KEYUP : 0, 0);
}

void PressAndRelease(uint8_t virtualKey) {
    SendKeyEvent(virtualKey, false);
    SendKeyEvent(virtualKey, true);
}

// 0 and the runtime's own focus window both mean the window in the foreground now.
HWND ForegroundUnlessNamed(HWND window) {
    if (!window || window == GetFocus()) return GetForegroundWindow();
    SetForegroundWindow(window);
    return window;
}

bool IsEditClass(HWND window) {
    char className[8] = {};
    GetClassNameA(window, className, sizeof className);
    return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, className, 4, "Edit", 4) == CSTR_EQUAL;
}

BOOL CALLBACK TakeFirstEdit(HWND child, LPARAM found) {
    if (!IsEditClass(child)) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The runtime's focus window; without one an enabled Edit of the foreground window, else the
// foreground window itself.
HWND KeyTarget() {
    if (const HWND focus = GetFocus()) return focus;
    const HWND foreground = GetForegroundWindow();
    HWND edit = nullptr;
    if (foreground) EnumChildWindows(foreground, TakeFirstEdit, reinterpret_cast<LPARAM>(&edit));
    return edit && IsWindowEnabled(edit) ? edit : foreground;
}

// The modifiers go down in the order Alt, Shift, Ctrl and up in the same order.
void TypeStroke(const KeyStroke& stroke) {
    const HWND target = KeyTarget();
    SetActiveWindow(target);
    SetForegroundWindow(target);
    const std::pair<bool, uint8_t> modifiers[] = {
        {stroke.alt, VK_MENU}, {stroke.shift, VK_SHIFT}, {stroke.ctrl, VK_CONTROL}};
    for (int32_t i = 0; i < stroke.count; ++i) {
        for (auto [held, key] : modifiers) {
            if (held) SendKeyEvent(key, false);
        }
        PressAndRelease(stroke.virtualKey);
        for (auto [held, key] : modifiers) {
            if (held) SendKeyEvent(key, true);
        }
        PumpMessages();
    }
}

// Token 0x4C: window, key text; 1.
void FuncSendKeys(const TParStack& context, bool& handled) {
    int32_t window = 0;
    std::string keys;
    if (!ReadInteger(context, window) || !ReadText(context, keys)) return;
    ForegroundUnlessNamed(HandleOf<HWND>(window));
    for (const KeyStroke& stroke : ParseKeyText(keys)) TypeStroke(stroke);
    GiveIntegerResult(1);
    handled = true;
}

// Token 0xFC: window, virtual key; 1.
void FuncSendKey(const TParStack& context, bool& handled) {
    int32_t window = 0, virtualKey = 0;
    if (!ReadIntegers(context, {&window, &virtualKey}, ')')) return;
    ForegroundUnlessNamed(HandleOf<HWND>(window));
    PressAndRelease(uint8_t(virtualKey));
    GiveIntegerResult(1);
    handled = true;
}

// A hung window's title reads as "".
std::string TitleOf(HWND window) {
    std::string title(kLongestTitle + 1, '\0');
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, title.size(), reinterpret_cast<LPARAM>(title.data()), SMTO_NORMAL,
                             kTitleTimeoutMs, &length)) {
        return {};
    }
    title.resize(std::min<size_t>(length, kLongestTitle));
    return title;
}

bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(), int(prefix.size()), prefix.c_str(),
                          int(prefix.size())) == CSTR_EQUAL;
}

// Token 0xE7: title prefix; the first top-level window in z-order whose title begins with
// it, 0 when none.
void FuncFindWindow(const TParStack& context, bool& handled) {
    std::string prefix;
    if (!ReadText(context, prefix)) return;
    HWND found = nullptr;
    for (HWND window = GetTopWindow(nullptr); window && !found; window = GetWindow(window, GW_HWNDNEXT)) {
        if (BeginsWithIgnoringCase(TitleOf(window), prefix)) found = window;
    }
    GiveIntegerResult(IntegerOf(found));
    handled = true;
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::SendKeys, FuncSendKeys},
    {FunctionToken::SendKey, FuncSendKey},
    {FunctionToken::FindTopWindow, FuncFindWindow},
};

}  // namespace

std::span<const FunctionBinding> KeySimulationFunctionBindings() { return kBindings; }

}  // namespace tandel
