// Hard copies: SCREENCOPY prints the main window's picture, WINCOPY any window with its frame.
#include "graphics/hard_copy_statements.h"

#include <windows.h>

#include <algorithm>

#include "expr/integer_arguments.h"
#include "graphics/drawing_contexts.h"
#include "graphics/picture_state.h"
#include "graphics/printer_pages.h"
#include "gui/window_registers.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kHardCopyFailed = 236;
constexpr int32_t kInvalidWindow = 242;

// The "DRUCKER" cursor while a hard copy is made.
class PrinterCursor {
public:
    PrinterCursor() : previous_(SetCursor(LoadCursorA(GetModuleHandleA(nullptr), "DRUCKER"))) {}
    ~PrinterCursor() { SetCursor(previous_); }
    PrinterCursor(const PrinterCursor&) = delete;
    PrinterCursor& operator=(const PrinterCursor&) = delete;

private:
    HCURSOR previous_;
};

// A window's DC with its frame, released when it ends.
class FrameDC {
public:
    explicit FrameDC(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
    ~FrameDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    FrameDC(const FrameDC&) = delete;
    FrameDC& operator=(const FrameDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Copies `area` of `source` through a bitmap onto `page` at `at`; warns 236 when a copy fails.
void CopyOntoPage(HDC page, POINT at, HDC source, const RECT& area) {
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    const UniqueBitmap copy = CopyArea(source, area.left, area.top, width, height);
    if (!copy) return RaiseWarning(kHardCopyFailed);
    const BitmapDC bits(copy.Get());
    if (!BitBlt(page, at.x, at.y, width, height, bits.Get(), 0, 0, SRCCOPY)) RaiseWarning(kHardCopyFailed);
}

// The page shows `width` units across and half as many again down; the copy is cut to what
// both the main window's size and the page hold.
RECT ClippedRegion(RECT region, int32_t width, int32_t height) {
    region.left = std::max<LONG>(region.left, 0);
    region.top = std::max<LONG>(region.top, 0);
    region.right = std::min<LONG>(region.right, width);
    region.bottom = std::min<LONG>(region.bottom, std::min(height, width * 3 / 2));
    return region;
}

bool ReadRegion(const TParStack& context, RECT& region) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!ReadIntegers(context, {&left, &top}, '-') || !ReadIntegers(context, {&right, &bottom}, kToLineEnd))
        return false;
    region = {left, top, right, bottom};
    return true;
}

// Token 241: [x1, y1 - x2, y2]. The region of the window (its client area without one) is
// printed where it lies in the window.
void StmtScreenCopy(TParStack& context) {
    RECT region{};
    const bool withRegion = ArgumentPresent(gInterpreter.lineRest);
    if (withRegion && !ReadRegion(context, region)) return;
    if (RefuseWhilePrinting("SCREENCOPY")) return;
    const PrinterCursor cursor;
    if (!withRegion) GetClientRect(gWindows.currentWindow, &region);
    const int32_t width = gWindows.width, height = gWindows.height;
    region = ClippedRegion(region, width, height);
    const OnePageDocument page("ScreenCopy");
    if (!page) return;
    MapOntoPage(page.Get(), {width, width * 3 / 2});
    if (region.right > region.left && region.bottom > region.top)
        CopyOntoPage(page.Get(), {region.left, region.top}, DrawDC(), region);
}

// The page shows the whole window, upright: its height when it is taller than the page's
// proportion, else its width.
SIZE WindowOnPage(int32_t width, int32_t height) {
    if (width * 3 < height * 2) return {height * 2 / 3, height};
    return {width, width * 3 / 2};
}

// Token 103: window.
void StmtWinCopy(TParStack& context) {
    int32_t handle = 0;
    if (!ReadIntegers(context, {&handle}, kToLineEnd)) return;
    if (RefuseWhilePrinting("WINCOPY")) return;
    const PrinterCursor cursor;
    const HWND window = HandleOf<HWND>(handle);
    // GetWindowDC of no window is the whole screen's.
    if (!IsWindow(window)) return RaiseError(kInvalidWindow);
    const FrameDC frame(window);
    if (!frame.Get()) return RaiseError(kInvalidWindow);
    const OnePageDocument page("WindowCopy");
    if (!page) return;
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const int32_t width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    MapOntoPage(page.Get(), WindowOnPage(width, height));
    CopyOntoPage(page.Get(), {0, 0}, frame.Get(), {0, 0, width, height});
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::ScreenCopy, StmtScreenCopy},
    {StatementToken::WinCopy, StmtWinCopy},
};

}  // namespace

std::span<const StatementBinding> HardCopyStatementBindings() { return kBindings; }

}  // namespace tandel
