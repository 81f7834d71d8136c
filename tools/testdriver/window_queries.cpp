// Reading other processes' windows without ever blocking on them.
#include "window_queries.h"

#include <algorithm>

#include "transcript.h"

namespace tandel::testdriver {
namespace {

struct ProcessWindowSearch {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<ProcessWindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window)) search.found.push_back(window);
    return TRUE;
}

struct ChildSearch {
    HWND parent;
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectChildOfClass(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<ChildSearch*>(context);
    // EnumChildWindows also visits grandchildren; only the dialog's own controls count.
    if (GetParent(window) == search.parent && IsWindowVisible(window) && ClassNameOf(window) == search.className)
        search.found.push_back(window);
    return TRUE;
}

RECT ScreenRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

std::string WindowTextUtf8(HWND window) {
    // GetWindowText reads the text the system keeps for another process's window: no message is sent.
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return Utf8FromWide(text);
}

std::string ClassNameOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::vector<HWND> VisibleTopLevelWindowsOf(DWORD processId) {
    ProcessWindowSearch search{processId, {}};
    EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> VisibleChildrenOfClass(HWND parent, const char* className) {
    ChildSearch search{parent, className, {}};
    EnumChildWindows(parent, CollectChildOfClass, reinterpret_cast<LPARAM>(&search));
    std::stable_sort(search.found.begin(), search.found.end(), [](HWND left, HWND right) {
        const RECT a = ScreenRectOf(left), b = ScreenRectOf(right);
        return a.left != b.left ? a.left < b.left : a.top < b.top;
    });
    return search.found;
}

LRESULT SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // Not SMTO_ABORTIFHUNG: under emulation a runtime that has just started can take longer than
    // the system's hung limit to reach its first message loop, and would be skipped at once.
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kMessageTimeoutMs, &result)) return 0;
    return LRESULT(result);
}

}  // namespace tandel::testdriver
