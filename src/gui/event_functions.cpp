// The functions that test the event registers: clicks, focus, keys, the mouse position and
// the menu item.
#include "gui/event_functions.h"

#include <windows.h>

#include <array>

#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/event_registers.h"
#include "gui/function_results.h"

namespace tandel {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 13;

// Reads the corners of "a, b - c, d)".
bool ReadCorners(const TParStack& context, std::array<int32_t, 4>& c) {
    return ReadIntegers(context, {&c[0], &c[1]}, '-') && ReadIntegers(context, {&c[2], &c[3]}, ')');
}

// A one-argument test: the argument and the test's answer.
template <bool (*test)(int32_t)>
void FuncTest(const TParStack& context, bool& handled) {
    int32_t argument = 0;
    if (!ReadIntegers(context, {&argument}, ')')) return;
    GiveIntegerResult(test(argument) ? 1 : 0);
    handled = true;
}

bool IsClicked(int32_t window) {
    const int32_t id = GetDlgCtrlID(HandleOf<HWND>(window));
    return id == gEvents.commandControlId || id == gEvents.notifyClickId;
}

bool HasFocus(int32_t window) {
    const int32_t focus = IntegerOf(GetFocus());
    return window == (gEvents.helpFlag ? -focus : focus);
}

bool IsKeyDownNow(int32_t virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }
bool IsMenuItem(int32_t item) { return item == gEvents.menuItem; }
bool IsLastKeyDown(int32_t virtualKey) { return virtualKey == gEvents.lastKeyDown; }

bool Within(int32_t value, int32_t low, int32_t high) { return low <= value && value <= high; }

int32_t MouseX() { return uint16_t(gEvents.mouseX); }
int32_t MouseY() { return uint16_t(gEvents.mouseY); }

// Function 178: x1, y1 - x2, y2, bounds included.
void FuncMouseInRect(const TParStack& context, bool& handled) {
    std::array<int32_t, 4> c{};
    if (!ReadCorners(context, c)) return;
    GiveIntegerResult(Within(MouseX(), c[0], c[2]) && Within(MouseY(), c[1], c[3]) ? 1 : 0);
    handled = true;
}

// Function 179: row1, column1 - row2, column2 in fixed cells of 8 × 13 pixels, from 1.
void FuncMouseInCells(const TParStack& context, bool& handled) {
    std::array<int32_t, 4> c{};
    if (!ReadCorners(context, c)) return;
    const int32_t row = MouseY() / kCellHeight + 1;
    const int32_t column = MouseX() / kCellWidth + 1;
    GiveIntegerResult(Within(row, c[0], c[2]) && Within(column, c[1], c[3]) ? 1 : 0);
    handled = true;
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::Clicked, FuncTest<IsClicked>},
    {FunctionToken::MouseInRect, FuncMouseInRect},
    {FunctionToken::MouseInCells, FuncMouseInCells},
    {FunctionToken::IsMenuItem, FuncTest<IsMenuItem>},
    {FunctionToken::IsKeyDown, FuncTest<IsLastKeyDown>},
    {FunctionToken::HasFocus, FuncTest<HasFocus>},
    {FunctionToken::KeyState, FuncTest<IsKeyDownNow>},
};

}  // namespace

std::span<const FunctionBinding> EventFunctionBindings() { return kBindings; }

}  // namespace tandel
