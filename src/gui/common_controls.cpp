// Making the common control classes known to the process before the first CREATE.
#include "gui/common_controls.h"

#include <windows.h>
#include <commctrl.h>

namespace tandel {
namespace {

constexpr DWORD kAllControlClasses = 0xFFF;

using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

}  // namespace

void StartCommonControls() {
    InitCommonControls();
    // Older systems lack the export: their classes come with InitCommonControls alone.
    const HMODULE library = GetModuleHandleA("comctl32.dll");
    const auto initialise = library ? reinterpret_cast<InitCommonControlsExFunction>(
                                          reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControlsEx")))
                                    : nullptr;
    if (!initialise) return;
    INITCOMMONCONTROLSEX classes{sizeof classes, kAllControlClasses};
    initialise(&classes);
}

}  // namespace tandel
