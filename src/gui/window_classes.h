// The runtime's window classes "FENSTER" and "DIALOG".
#pragma once

namespace tandel {

inline constexpr char kMainWindowClass[] = "FENSTER";
inline constexpr char kDialogWindowClass[] = "DIALOG";

// Once at process start.
void RegisterDialogClass();

// Each time the main window is created, shaped by the window style at that moment; a second
// registration fails harmlessly and keeps the first.
void RegisterMainWindowClass();

}  // namespace tandel
