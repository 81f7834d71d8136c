// Finding the runtime's windows that a step names.
#include "runtime_windows.h"

#include <vector>

#include "window_queries.h"

namespace tandel::testdriver {
namespace {

// Walks every top-level window and keeps those owned by the given process. For each one kept, it
// collects the window and all its descendants into one list, in the order the system enumerates
// them. FindRuntimeWindow then checks each collected window against the selector by class name,
// control id and text. It returns the first visible match, or else the first hidden match it met.
struct Search {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectDescendant(HWND window, LPARAM context) {
    reinterpret_cast<Search*>(context)->windows.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectTopLevelAndDescendants(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // A window of another process is skipped together with its children. EnumChildWindows already
    // reaches children at every depth, so CollectDescendant only records and never recurses.
    if (owner != search.processId) return TRUE;
    search.windows.push_back(window);
    EnumChildWindows(window, CollectDescendant, context);
    return TRUE;
}

WindowFacts FactsOf(HWND window) {
    return WindowFacts{ClassNameOf(window), GetWindowLongW(window, GWL_ID), WindowTextUtf8(window)};
}

}  // namespace

HWND FindRuntimeWindow(DWORD processId, const WindowSelector& selector) {
    Search search{processId, {}};
    EnumWindows(CollectTopLevelAndDescendants, reinterpret_cast<LPARAM>(&search));
    HWND hiddenMatch = nullptr;
    for (HWND window : search.windows) {
        if (!Matches(selector, FactsOf(window))) continue;
        if (IsWindowVisible(window)) return window;
        if (!hiddenMatch) hiddenMatch = window;
    }
    return hiddenMatch;
}

}  // namespace tandel::testdriver
