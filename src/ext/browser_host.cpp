// The ATL control host and the browser control behind its windows, and CREATE "HTMLWIN".
#include "ext/browser_host.h"

#include <cstdint>
#include <utility>

#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "ext/dll_errors.h"
#include "gui/control_creation.h"
#include "gui/control_kinds.h"
#include "gui/control_registers.h"

namespace tandel {

BrowserHostRegisters gBrowserHost;

namespace {

constexpr char kAtlLibrary[] = "ATL.DLL";
constexpr char kHostClass[] = "AtlAxWin";
// Handles up to 32 are the error codes of the 16-bit loader, never a module.
constexpr uintptr_t kHighestLoaderError = 32;

constexpr int32_t kClientEdgeFlag = 1;
constexpr int32_t kNoScrollBarsFlag = 2;
constexpr int32_t kNotSilentFlag = 4;

template <class Function>
bool FindAtlFunction(HMODULE atl, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(atl, name)));
    return function != nullptr;
}

DWORD HostStyle(int32_t flags) {
    const DWORD scrollBars = (flags & kNoScrollBarsFlag) ? 0 : WS_VSCROLL | WS_HSCROLL;
    return WS_CHILD | WS_VISIBLE | scrollBars;
}

DWORD HostExtendedStyle(int32_t flags) { return (flags & kClientEdgeFlag) ? WS_EX_CLIENTEDGE : 0; }

// No script error boxes; a window whose control cannot be reached stays as it is.
void MakeSilent(HWND host) {
    ComPointer<IWebBrowser2> browser;
    if (SUCCEEDED(QueryBrowser(host, browser))) browser->put_Silent(VARIANT_TRUE);
}

}  // namespace

bool EnsureAtlLoaded() {
    if (gBrowserHost.atl) return true;
    UniqueModule atl(LoadLibraryA(kAtlLibrary));
    decltype(gBrowserHost.axWinInit) winInit = nullptr;
    decltype(gBrowserHost.axGetControl) getControl = nullptr;
    if (reinterpret_cast<uintptr_t>(atl.Get()) <= kHighestLoaderError ||
        !FindAtlFunction(atl.Get(), "AtlAxWinInit", winInit) ||
        !FindAtlFunction(atl.Get(), "AtlAxGetControl", getControl)) {
        return FailEvaluation(kDllNotLoaded, kAtlLibrary);
    }
    // The controls the host makes are apartment objects of the interpreter's thread.
    EnsureOleStarted();
    winInit();
    gBrowserHost = {std::move(atl), winInit, getControl};
    return true;
}

HRESULT QueryBrowser(HWND window, ComPointer<IWebBrowser2>& browser) {
    ComPointer<IUnknown> control;
    const HRESULT found = gBrowserHost.axGetControl(window, control.Out());
    if (FAILED(found)) return found;
    if (!control) return E_NOINTERFACE;
    return control->QueryInterface(IID_IWebBrowser2, browser.OutAsVoid());
}

// parent, text (what the host loads: a URL or a control's identifier), flags, x, y, width, height
CreatedHandle CreateBrowserHost(const TParStack& context) {
    ControlArguments a;
    int32_t flags = 0;
    if (!ReadIntegers(context, {&a.parent}, ',') || !ReadTextArgument(context, a.text, ',') ||
        !ReadIntegers(context, {&flags}, ',') || !ReadPlacement(context, a.placement))
        return std::nullopt;
    if (!EnsureAtlLoaded()) return std::nullopt;
    const HWND host = CreateControl(HostExtendedStyle(flags), kHostClass, a.text.c_str(), HostStyle(flags),
                                    a.placement, a.parent, TakeControlId());
    if (host && !(flags & kNotSilentFlag)) MakeSilent(host);
    return IntegerOf(host);
}

}  // namespace tandel
