// CREATE's static controls: "TEXT", "ICON" and "BITMAP"; none of them takes a control id.
#include <windows.h>

#include <string>

#include "expr/integer_arguments.h"
#include "gui/control_creation.h"
#include "gui/control_kinds.h"

namespace tandel {
namespace {

constexpr DWORD kStaticStyle = WS_CHILD | WS_VISIBLE;

}  // namespace

// parent, text, x, y, width, height
CreatedHandle CreateTextLabel(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    const HWND label = CreateControl(0, "STATIC", a.text.c_str(), kStaticStyle, a.placement, a.parent, 0);
    GiveControlFont(label, false);
    return IntegerOf(label);
}

// parent, icon name, x, y: an icon of the runtime's module, which the static loads itself.
CreatedHandle CreateIconStatic(const TParStack& context) {
    ControlArguments a;
    if (!ReadIntegers(context, {&a.parent}, ',') || !ReadTextArgument(context, a.text, ',') ||
        !ReadIntegers(context, {&a.placement.x, &a.placement.y}, ')'))
        return std::nullopt;
    return IntegerOf(CreateControl(0, "STATIC", a.text.c_str(), kStaticStyle | SS_ICON, a.placement, a.parent, 0));
}

// parent, bitmap handle, x, y
CreatedHandle CreateBitmapStatic(const TParStack& context) {
    ControlArguments a;
    if (!ReadIntegers(context, {&a.parent, &a.value, &a.placement.x, &a.placement.y}, ')')) return std::nullopt;
    const HWND picture =
        CreateControl(WS_EX_CONTROLPARENT, "STATIC", "", kStaticStyle | SS_BITMAP, a.placement, a.parent, 0);
    if (picture) SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(a.value));
    return IntegerOf(picture);
}

}  // namespace tandel
