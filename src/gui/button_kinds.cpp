// CREATE's buttons: push, default, check box, radio button, group box, picture and icon
// buttons. Each takes the next control id and the control font.
#include <windows.h>

#include "expr/integer_arguments.h"
#include "gui/control_creation.h"
#include "gui/control_kinds.h"
#include "gui/control_registers.h"

namespace tandel {
namespace {

constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kGroupBoxStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
constexpr DWORD kImageButtonStyle = WS_CHILD | WS_VISIBLE;

HWND CreateButton(const char* text, DWORD style, const ControlArguments& a) {
    const HWND button = CreateControl(0, "BUTTON", text, style, a.placement, a.parent, TakeControlId());
    GiveControlFont(button);
    return button;
}

// parent, text, x, y, width, height
CreatedHandle CreateTextButton(const TParStack& context, DWORD style) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    return IntegerOf(CreateButton(a.text.c_str(), style, a));
}

// parent, bitmap or icon handle, x, y, width, height
CreatedHandle CreateImageButton(const TParStack& context, DWORD style, WPARAM imageType) {
    ControlArguments a;
    if (!ReadParentValuePlacement(context, a)) return std::nullopt;
    const HWND button = CreateButton("", kImageButtonStyle | style, a);
    if (button) SendMessageA(button, BM_SETIMAGE, imageType, LPARAM(a.value));
    return IntegerOf(button);
}

}  // namespace

CreatedHandle CreatePushButton(const TParStack& context) { return CreateTextButton(context, kButtonStyle); }

CreatedHandle CreateDefaultButton(const TParStack& context) {
    return CreateTextButton(context, kButtonStyle | BS_DEFPUSHBUTTON);
}

CreatedHandle CreateCheckBox(const TParStack& context) {
    return CreateTextButton(context, kButtonStyle | BS_AUTOCHECKBOX);
}

CreatedHandle CreateRadioButton(const TParStack& context) {
    return CreateTextButton(context, kButtonStyle | BS_AUTORADIOBUTTON);
}

CreatedHandle CreateGroupBox(const TParStack& context) { return CreateTextButton(context, kGroupBoxStyle); }

CreatedHandle CreatePictureButton(const TParStack& context) {
    return CreateImageButton(context, BS_BITMAP, IMAGE_BITMAP);
}

CreatedHandle CreateIconButton(const TParStack& context) { return CreateImageButton(context, BS_ICON, IMAGE_ICON); }

}  // namespace tandel
