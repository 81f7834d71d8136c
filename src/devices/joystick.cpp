// JOYSTICK: one value of a joystick's position and buttons.
#include "devices/joystick.h"

#include <windows.h>
#include <mmsystem.h>

#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"

namespace tandel {
namespace {

constexpr int32_t kInvalidItem = 200;
constexpr int32_t kUnreadable = -1;

// The items in the order programs number them: 0 buttons, 1-6 the axes X Y Z R U V,
// 7 point of view, 8 number of pressed buttons.
constexpr DWORD JOYINFOEX::*kItems[] = {
    &JOYINFOEX::dwButtons, &JOYINFOEX::dwXpos, &JOYINFOEX::dwYpos, &JOYINFOEX::dwZpos, &JOYINFOEX::dwRpos,
    &JOYINFOEX::dwUpos,    &JOYINFOEX::dwVpos, &JOYINFOEX::dwPOV,  &JOYINFOEX::dwButtonNumber,
};
constexpr int32_t kItemCount = int32_t(sizeof kItems / sizeof kItems[0]);

// Token 242: joystick number, item. The item is checked before the device is asked, so a
// wrong item shows even where no joystick is plugged in.
void FuncJoystick(const TParStack& context, bool& handled) {
    int32_t joystick = 0;
    int32_t item = 0;
    if (!ReadIntegers(context, {&joystick, &item}, ')')) return;
    if (item < 0 || item >= kItemCount) return void(FailEvaluation(kInvalidItem));
    JOYINFOEX state{};
    state.dwSize = sizeof state;
    state.dwFlags = JOY_RETURNALL;
    const bool read = joyGetPosEx(UINT(joystick), &state) == JOYERR_NOERROR;
    GiveIntegerResult(read ? int32_t(state.*kItems[item]) : kUnreadable);
    handled = true;
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::Joystick, FuncJoystick},
};

}  // namespace

std::span<const FunctionBinding> JoystickFunctionBindings() { return kFunctions; }

}  // namespace tandel
