// The runtime's four window procedures; they record events in the event registers.
#pragma once

#include <windows.h>

namespace tandel {

// Class "FENSTER": the main window and the program's extra windows of that class.
LRESULT CALLBACK MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Class "FENSTER" while the window style asks for a dialog-style main window.
LRESULT CALLBACK DialogStyleMainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Class "DIALOG".
LRESULT CALLBACK DialogWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Dialogs made from templates: records like the "DIALOG" procedure, leaves the rest to the dialog manager.
INT_PTR CALLBACK TemplateDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tandel
