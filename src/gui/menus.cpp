// The main window's menu bar and the pop-up menus the program builds item by item.
#include "gui/menus.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/event_registers.h"
#include "gui/function_results.h"
#include "gui/main_window.h"
#include "gui/message_pump.h"
#include "gui/window_registers.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {

MenuState gMenus;

namespace {

constexpr int32_t kSubPopupMissing = 125;
constexpr int32_t kMenuNotBuilt = 226;
constexpr int32_t kNestedTooDeep = 227;
constexpr int32_t kMenuNotLoadable = 252;
constexpr const char* kSeparatorText = "-";

struct ItemArguments {
    int32_t id = 0;
    std::string text;
    std::optional<HICON> icon;
};

// "text [, icon]" up to the end of the line.
bool ReadTextAndIcon(TParStack& context, ItemArguments& item) {
    const bool withIcon = AnotherArgumentFollows();
    EvaluateExpression(context, withIcon ? ',' : kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return false;
    item.text = std::move(gResult.Text());
    if (!withIcon) return true;
    int32_t icon = 0;
    if (!ReadIntegers(context, {&icon}, kToLineEnd)) return false;
    item.icon = HandleOf<HICON>(icon);
    return true;
}

bool ReadItem(TParStack& context, ItemArguments& item) {
    return ReadIntegers(context, {&item.id}, ',') && ReadTextAndIcon(context, item);
}

void RedrawMenuBar() {
    if (gWindows.exists) DrawMenuBar(gWindows.createdMainWindow);
}

// The menu the statements work on, giving the main window a menu bar first when it has none.
HMENU TargetMenu() {
    EnsureMainWindow();
    if (gMenus.handle) return gMenus.handle;
    HMENU bar = GetMenu(gWindows.createdMainWindow);
    if (!bar) {
        bar = CreateMenu();
        SetMenu(gWindows.createdMainWindow, bar);
    }
    gMenus.handle = bar;
    return bar;
}

// The menu handle without creating anything: the statements that change items leave a
// program without a menu alone.
HMENU ExistingMenu() {
    if (gMenus.handle || !gWindows.exists) return gMenus.handle;
    return gMenus.handle = GetMenu(gWindows.createdMainWindow);
}

struct ItemForm {
    UINT flags;
    UINT_PTR id;
    const char* content;
};

// A string item, a separator for "-", or with an icon an owner-drawn item whose data indexes
// the owner-draw table.
ItemForm FormOf(const ItemArguments& item, UINT_PTR id) {
    const bool separator = item.text == kSeparatorText;
    if (item.icon) {
        gMenus.ownerDrawn.push_back({item.text, *item.icon});
        const auto index = reinterpret_cast<const char*>(uintptr_t(gMenus.ownerDrawn.size() - 1));
        return {UINT(MF_OWNERDRAW | (separator ? MF_SEPARATOR : 0)), id, index};
    }
    if (separator) return {MF_SEPARATOR, id, nullptr};
    return {MF_STRING, id, item.text.c_str()};
}

void AppendOrRaise(HMENU menu, const ItemForm& form) {
    if (!AppendMenuA(menu, form.flags, form.id, form.content)) RaiseError(kMenuNotBuilt);
}

// Token 148: id, text.
void StmtMenuItem(TParStack& context) {
    ItemArguments item;
    if (!ReadIntegers(context, {&item.id}, ',')) return;
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return;
    AppendOrRaise(TargetMenu(), {MF_STRING, UINT_PTR(item.id), gResult.Text().c_str()});
    RedrawMenuBar();
}

// Token 153: text.
void StmtMenuPopup(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return;
    const HMENU menu = TargetMenu();
    gMenus.currentPopup = CreatePopupMenu();
    AppendOrRaise(menu, {MF_POPUP, reinterpret_cast<UINT_PTR>(gMenus.currentPopup), gResult.Text().c_str()});
    RedrawMenuBar();
}

// Token 150: id, text [, icon].
void StmtPopupItem(TParStack& context) {
    ItemArguments item;
    if (!ReadItem(context, item)) return;
    AppendOrRaise(gMenus.currentPopup, FormOf(item, UINT_PTR(item.id)));
}

// Token 151.
void StmtPopupSeparator(TParStack&) { AppendOrRaise(gMenus.currentPopup, {MF_SEPARATOR, 0, nullptr}); }

// Token 154: text [, icon]. The stack holds ten parents: an eleventh level is refused
// before anything is written past it.
void StmtSubPopup(TParStack& context) {
    ItemArguments item;
    if (!ReadTextAndIcon(context, item)) return;
    if (gMenus.depth >= MenuState::kMaxNesting) return RaiseError(kNestedTooDeep);
    const HMENU parent = gMenus.currentPopup;
    const HMENU popup = CreatePopupMenu();
    gMenus.popupStack[gMenus.depth++] = parent;
    gMenus.currentPopup = popup;
    ItemForm form = FormOf(item, reinterpret_cast<UINT_PTR>(popup));
    form.flags = (form.flags & MF_OWNERDRAW) | MF_POPUP;
    AppendOrRaise(parent, form);
}

// Token 155.
void StmtEndSubPopup(TParStack&) {
    if (gMenus.depth == 0) return RaiseError(kSubPopupMissing);
    gMenus.currentPopup = gMenus.popupStack[--gMenus.depth];
}

// Token 97: command before which to insert, id, text [, icon].
void StmtInsertMenuItem(TParStack& context) {
    int32_t position = 0;
    ItemArguments item;
    if (!ReadIntegers(context, {&position}, ',') || !ReadItem(context, item)) return;
    const HMENU menu = ExistingMenu();
    if (!menu) return;
    const ItemForm form = FormOf(item, UINT_PTR(item.id));
    if (!InsertMenuA(menu, UINT(position), form.flags, form.id, form.content)) RaiseError(kMenuNotBuilt);
    RedrawMenuBar();
}

// Token 98: id, flag.
void StmtCheckMenuItem(TParStack& context) {
    int32_t id = 0, flag = 0;
    if (!ReadIntegers(context, {&id, &flag}, kToLineEnd)) return;
    CheckMenuItem(ExistingMenu(), UINT(id), flag ? MF_CHECKED : MF_UNCHECKED);
    RedrawMenuBar();
}

// Token 99: id, flags (0 enabled, 1 grayed, 2 disabled), passed on as they are.
void StmtEnableMenuItem(TParStack& context) {
    int32_t id = 0, flags = 0;
    if (!ReadIntegers(context, {&id, &flags}, kToLineEnd)) return;
    EnableMenuItem(ExistingMenu(), UINT(id), UINT(flags));
    RedrawMenuBar();
}

// Token 100: id.
void StmtRemoveMenuItem(TParStack& context) {
    int32_t id = 0;
    if (!ReadIntegers(context, {&id}, kToLineEnd)) return;
    RemoveMenu(ExistingMenu(), UINT(id), MF_BYCOMMAND);
    RedrawMenuBar();
}

// A resource name that reads as a whole number is a resource number.
std::optional<WORD> ResourceNumber(const std::string& name) {
    if (name.empty()) return std::nullopt;
    char* end = nullptr;
    const unsigned long number = std::strtoul(name.c_str(), &end, 10);
    if (*end != '\0' || number > 0xFFFF || !std::isdigit(static_cast<unsigned char>(name[0]))) return std::nullopt;
    return WORD(number);
}

// Token 73: module, name or number (text). Module 0 is the runtime itself.
void StmtLoadMenu(TParStack& context) {
    int32_t module = 0;
    if (!ReadIntegers(context, {&module}, ',')) return;
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed || !RequireMainWindow()) return;
    const std::string name = gResult.Text();
    const HINSTANCE instance = module ? HandleOf<HINSTANCE>(module) : GetModuleHandleA(nullptr);
    const auto number = ResourceNumber(name);
    const HMENU menu = LoadMenuA(instance, number ? MAKEINTRESOURCEA(*number) : name.c_str());
    if (!menu) return RaiseError(kMenuNotLoadable, name);
    gMenus.handle = menu;
    SetMenu(gWindows.createdMainWindow, menu);
    RedrawMenuBar();
}

// Token 149: the item statements fill a new pop-up until it is shown.
void StmtContextMenu(TParStack&) {
    if (gMenus.contextMenu) DestroyMenu(gMenus.contextMenu);
    else {
        gMenus.savedHandle = gMenus.handle;
        gMenus.savedPopup = gMenus.currentPopup;
    }
    gMenus.contextMenu = gMenus.handle = gMenus.currentPopup = CreatePopupMenu();
}

// Shows the current pop-up at a screen point; with TPM_RETURNCMD the choice is returned,
// otherwise it arrives as WM_COMMAND. A pop-up of the menu bar is shown but kept; only a
// context menu built by StmtContextMenu is destroyed, and the state before it comes back.
int32_t ShowCurrentPopup(POINT screen, UINT flags) {
    gEvents.helpEnabled = true;
    const BOOL chosen = TrackPopupMenu(gMenus.currentPopup, flags, screen.x, screen.y, 0, gWindows.currentWindow, nullptr);
    gEvents.helpEnabled = false;
    if (gMenus.contextMenu) {
        DestroyMenu(std::exchange(gMenus.contextMenu, nullptr));
        gMenus.handle = gMenus.savedHandle;
        gMenus.currentPopup = gMenus.savedPopup;
    }
    InvalidateRect(gWindows.currentWindow, nullptr, FALSE);
    UpdateWindow(gWindows.currentWindow);
    if (!gInterpreter.fastMode) PumpMessages();
    return (flags & TPM_RETURNCMD) ? int32_t(chosen) : 0;
}

POINT ScreenPoint(int32_t x, int32_t y) {
    POINT point{x, y};
    ClientToScreen(gWindows.currentWindow, &point);
    return point;
}

// Token 152: x, y in the client coordinates of the current window.
void StmtShowContextMenu(TParStack& context) {
    int32_t x = 0, y = 0;
    if (!ReadIntegers(context, {&x, &y}, kToLineEnd)) return;
    ShowCurrentPopup(ScreenPoint(x, y), TPM_RIGHTBUTTON);
}

// Function 30: [x, y]; without them at the mouse position. The choice (0 for none) is also
// the menu item register.
void FuncTrackPopup(const TParStack& context, bool& handled) {
    POINT screen{};
    if (gInterpreter.lineRest.empty()) {
        GetCursorPos(&screen);
    } else {
        int32_t x = 0, y = 0;
        if (!ReadIntegers(context, {&x, &y}, ')')) return;
        screen = ScreenPoint(x, y);
    }
    const int32_t command = ShowCurrentPopup(screen, TPM_RIGHTBUTTON | TPM_RETURNCMD);
    gEvents.menuItem = int16_t(command);
    GiveIntegerResult(command);
    handled = true;
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::MenuItem, StmtMenuItem},
    {StatementToken::MenuPopup, StmtMenuPopup},
    {StatementToken::PopupItem, StmtPopupItem},
    {StatementToken::PopupSeparator, StmtPopupSeparator},
    {StatementToken::SubPopup, StmtSubPopup},
    {StatementToken::EndSubPopup, StmtEndSubPopup},
    {StatementToken::InsertMenuItem, StmtInsertMenuItem},
    {StatementToken::CheckMenuItem, StmtCheckMenuItem},
    {StatementToken::EnableMenuItem, StmtEnableMenuItem},
    {StatementToken::RemoveMenuItem, StmtRemoveMenuItem},
    {StatementToken::LoadMenu, StmtLoadMenu},
    {StatementToken::ContextMenu, StmtContextMenu},
    {StatementToken::ShowContextMenu, StmtShowContextMenu},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::TrackPopup, FuncTrackPopup},
};

constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::MenuHandle, [] { gResult.resultInt = IntegerOf(gMenus.handle); }},
};

}  // namespace

std::span<const StatementBinding> MenuStatementBindings() { return kStatements; }
std::span<const FunctionBinding> MenuFunctionBindings() { return kFunctions; }
std::span<const SystemVariableBinding> MenuSystemVariables() { return kSystemVariables; }

}  // namespace tandel
