// The `control:` line of a control of the runtime: its class, id, style and text, and what its
// kind holds (check state, items, columns, range, date, parts).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "remote_buffer.h"

namespace tandel::testdriver {

// UTF-8, unescaped; the transcript escapes it.
std::string DescribeControl(HWND control, RemoteBuffer& buffer);

// The item texts of a list box, combo box, tab control, list view (its first column) or tree
// view (each item before its children); empty for other kinds.
std::vector<std::string> ItemTexts(HWND control, RemoteBuffer& buffer);

// A tree view's items, each before its children.
std::vector<HTREEITEM> TreeItems(HWND tree);

// Whether the window is of the class (compared without regard to case).
bool IsClass(HWND window, const char* className);

// The text WM_GETTEXT gives (a message even for another process's edit, whose typed text the
// system does not keep), as UTF-8.
std::string ControlText(HWND control);

}  // namespace tandel::testdriver
