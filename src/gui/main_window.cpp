// The main window: created on first need, destroyed at the end of the program or when the
// user closes it.
#include "gui/main_window.h"

#include <windows.h>

#include "gui/console_window_events.h"
#include "gui/display_surface.h"
#include "gui/window_classes.h"
#include "gui/window_registers.h"
#include "gui/window_style.h"
#include "interp/errors.h"
#include "interp/registers.h"
#include "interp/shutdown.h"

namespace tandel {
namespace {

constexpr int32_t kNeedsWindow = 237;
constexpr DWORD kCreationStyleBit = 0x2000;

// Registered as a shutdown step. The exists test skips the call once WM_DESTROY has run, since the
// procedure clears that flag there. It uses createdMainWindow because currentWindow follows
// whichever window last received a message.
void DestroyMainWindow() {
    if (gWindows.exists) DestroyWindow(gWindows.createdMainWindow);
}

// The "LEER" menu is loaded from the executable's own module. When the no-menu style flag is set,
// the window is created without a menu.
HMENU DefaultMenu() {
    return HasStyleFlag(kStyleNoMenu) ? nullptr : LoadMenuA(GetModuleHandleA(nullptr), "LEER");
}

// The window is created at the origin with the display size, and EnsureMainWindow then moves it to
// the geometry setting. kCreationStyleBit is added here only and never stored in gWindows.style.
HWND CreateMainWindow() {
    return CreateWindowExA(gWindows.exStyle, kMainWindowClass, gWindows.title.c_str(),
                           gWindows.style | kCreationStyleBit, 0, 0, gWindows.displayWidth,
                           gWindows.displayHeight, GetDesktopWindow(), DefaultMenu(), GetModuleHandleA(nullptr),
                           nullptr);
}

void UseArrowCursor(HWND window) {
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(arrow);
    // Setting the class cursor as well keeps the arrow after later WM_SETCURSOR handling. It
    // applies to every window of the main window class.
    SetClassLongPtrA(window, GCLP_HCURSOR, LONG_PTR(arrow));
}

void FitConsoleGrid() {
    RECT client{};
    GetClientRect(gWindows.currentWindow, &client);
    ConsoleGridFitted(client.right, client.bottom);
}

}  // namespace

void EnsureMainWindow() {
    // The procedure sets exists while handling WM_CREATE inside CreateWindowExA, so every later
    // call returns here.
    if (gWindows.exists) return;
    ReadDisplaySize();
    RegisterMainWindowClass();
    const HWND window = CreateMainWindow();
    if (!window) return;
    RegisterShutdownStep(ShutdownStage::MainWindow, DestroyMainWindow);
    // currentWindow must hold the new window before FitConsoleGrid, which reads that window's
    // client size.
    gWindows.currentWindow = gWindows.createdMainWindow = window;
    SetWindowPos(window, nullptr, gWindows.x, gWindows.y, gWindows.width, gWindows.height, SWP_NOZORDER);
    FitConsoleGrid();
    ShowWindow(window, HasStyleFlag(kStyleHidden) ? SW_HIDE : SW_SHOWNORMAL);
    CreateDisplaySurface(window);
    UseArrowCursor(window);
}

bool RequireMainWindow() {
    // The test is on screenDC rather than on exists, so a window whose drawing surface is not set
    // up still raises the error.
    if (gWindows.screenDC) return true;
    RaiseError(kNeedsWindow);
    return false;
}

void ApplyWindowGeometry() {
    // This sizes currentWindow, which may be another window of the class rather than the main one.
    SetWindowPos(gWindows.currentWindow, nullptr, gWindows.x, gWindows.y, gWindows.width, gWindows.height,
                 SWP_NOZORDER);
    FitConsoleGrid();
}

void EndProgramOnQuit() {
    RunShutdownSteps();
    EndProcess(gInterpreter.exitCode);
}

}  // namespace tandel
