// Owner-drawn menu items: measured and painted by the runtime's window procedures.
#pragma once

#include <windows.h>

#include <array>

namespace tandel {

// The item size for a measured text: at least the "MENUICONSIZE" height when that is set
// (negative: unset), room for the icon column, and half the height for a separator ("-").
SIZE OwnerDrawnItemSize(SIZE text, int iconSize, bool separator);

// The check mark's three corners in an item whose icon column is `columnWidth` wide.
std::array<POINT, 3> CheckMarkCorners(const RECT& item, int columnWidth);

// WM_MEASUREITEM and WM_DRAWITEM: true when the message was for an owner-drawn menu item.
bool MeasureOwnerDrawnMenuItem(HWND window, LPARAM lParam);
bool DrawOwnerDrawnMenuItem(LPARAM lParam);

}  // namespace tandel
