// The browser control hosted in a window of the ATL control-host class: the ATL library,
// loaded on first use and kept for the run, and the control's IWebBrowser2 behind a window.
#pragma once

#include <windows.h>
#include <exdisp.h>

#include <cstdint>

#include "system/com_objects.h"
#include "system/handles.h"

namespace tandel {

struct BrowserHostRegisters {
    UniqueModule atl;
    BOOL(WINAPI* axWinInit)() = nullptr;
    HRESULT(WINAPI* axGetControl)(HWND window, IUnknown** control) = nullptr;
};

extern BrowserHostRegisters gBrowserHost;

// Loads ATL and registers its window classes the first time; raises 247 with "ATL.DLL", which
// ends the evaluation, when the library or one of its two functions is missing.
bool EnsureAtlLoaded();

// The IWebBrowser2 of the control that `window` hosts. A window without a control, or a
// control that is no browser, gives the failure code and no interface.
HRESULT QueryBrowser(HWND window, ComPointer<IWebBrowser2>& browser);

}  // namespace tandel
