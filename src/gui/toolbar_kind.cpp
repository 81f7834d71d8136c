// CREATE's "TOOLBAR": buttons from the standard bitmaps, an image list or a bitmap, whose
// negative command ids reach the menu-item register as first id + i.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "expr/integer_arguments.h"
#include "gui/control_creation.h"
#include "gui/control_kinds.h"
#include "gui/control_registers.h"
#include "gui/handle_kind.h"

namespace tandel {
namespace {

constexpr int32_t kMostButtons = 99;
constexpr int kBitmapCount = 99;
constexpr DWORD kToolbarStyle = 0x50000100;  // WS_CHILD, WS_VISIBLE, TBSTYLE_TOOLTIPS
constexpr UINT kImageListBitmapId = 4;
constexpr DWORD kLookStyles[] = {0x50000141, 0x50000B41, 0x50000140, 0x50000B40};

struct ToolbarArguments {
    int32_t parent = 0;
    int32_t source = 0;  // 0: the standard bitmaps; an image list; or a bitmap handle
    int32_t count = 0;
    int32_t size = 0;
    int32_t firstId = 0;
    int32_t look = 0;
};

// The menu-item register keeps the low 16 bits of the negated command id, which gives back
// first id + i.
std::vector<TBBUTTON> Buttons(const ToolbarArguments& a) {
    std::vector<TBBUTTON> buttons(size_t(std::clamp(a.count, 0, kMostButtons)));
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].iBitmap = int(i);
        buttons[i].idCommand = -(a.firstId + int(i));
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = TBSTYLE_GROUP;
    }
    return buttons;
}

UINT StandardBitmapForSize(int32_t size) {
    switch (size) {
        case 1: return IDB_STD_SMALL_COLOR;
        case 2: return IDB_STD_LARGE_COLOR;
        case 3: return IDB_VIEW_SMALL_COLOR;
        default: return IDB_VIEW_LARGE_COLOR;
    }
}

HWND CreateToolbarWindow(const ToolbarArguments& a, const std::vector<TBBUTTON>& buttons) {
    const HWND parent = HandleOf<HWND>(a.parent);
    const UINT id = UINT(TakeControlId());
    const int count = int(buttons.size());
    const int size = a.size;
    if (a.source == 0)
        return CreateToolbarEx(parent, kToolbarStyle, id, kBitmapCount, HINST_COMMCTRL, StandardBitmapForSize(size),
                               buttons.data(), count, size, size, size, size, sizeof(TBBUTTON));
    if (IsHandleKind(a.source, "IMAGELIST")) {
        const HWND toolbar = CreateToolbarEx(parent, kToolbarStyle, id, kBitmapCount, HINST_COMMCTRL,
                                             kImageListBitmapId, buttons.data(), count, 0, 0, 0, 0, sizeof(TBBUTTON));
        if (toolbar) SendMessageA(toolbar, TB_SETIMAGELIST, 0, LPARAM(a.source));
        return toolbar;
    }
    return CreateToolbarEx(parent, kToolbarStyle, id, kBitmapCount, nullptr, UINT_PTR(uint32_t(a.source)),
                           buttons.data(), count, size, size, size, size, sizeof(TBBUTTON));
}

}  // namespace

// parent, source, count, size, first id, look
CreatedHandle CreateToolbar(const TParStack& context) {
    ToolbarArguments a;
    if (!ReadIntegers(context, {&a.parent, &a.source, &a.count, &a.size, &a.firstId, &a.look}, ')'))
        return std::nullopt;
    const HWND toolbar = CreateToolbarWindow(a, Buttons(a));
    if (!toolbar) return 0;
    if (a.look >= 0 && a.look < int32_t(std::size(kLookStyles)))
        SendMessageA(toolbar, TB_SETSTYLE, 0, LPARAM(kLookStyles[a.look]));
    GiveControlFont(toolbar);
    // The toolbar sizes itself to its parent.
    SetWindowPos(toolbar, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOZORDER);
    return IntegerOf(toolbar);
}

}  // namespace tandel
