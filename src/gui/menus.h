// The main window's menu bar and the pop-up menus the program builds item by item.
#pragma once

#include <windows.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"
#include "interp/statement_loop.h"

namespace tandel {

struct OwnerDrawnMenuItem {
    std::string text;
    HICON icon = nullptr;
};

struct MenuState {
    static constexpr size_t kMaxNesting = 10;

    HMENU handle = nullptr;        // what the menu statements work on: the menu bar or a context menu
    HMENU savedHandle = nullptr;   // the menu handle while a context menu is built
    HMENU currentPopup = nullptr;  // where pop-up items go
    HMENU savedPopup = nullptr;    // the current pop-up while a context menu is built
    HMENU contextMenu = nullptr;   // the context menu being built; only it is destroyed after showing
    std::array<HMENU, kMaxNesting> popupStack{};
    size_t depth = 0;
    // An owner-drawn item's data is its index here.
    std::vector<OwnerDrawnMenuItem> ownerDrawn;
};

extern MenuState gMenus;

std::span<const StatementBinding> MenuStatementBindings();
std::span<const FunctionBinding> MenuFunctionBindings();
std::span<const SystemVariableBinding> MenuSystemVariables();

}  // namespace tandel
