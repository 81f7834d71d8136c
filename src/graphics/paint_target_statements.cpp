// The drawing target and the logical size: STARTPAINT, ENDPAINT, SCREEN and REPAINT.
#include "graphics/paint_target_statements.h"

#include <windows.h>

#include "expr/integer_arguments.h"
#include "expr/runtime_settings.h"
#include "graphics/drawing_contexts.h"
#include "graphics/drawing_objects.h"
#include "graphics/drawing_state.h"
#include "gui/main_window.h"
#include "gui/message_pump.h"
#include "gui/window_registers.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kStartPaintMissing = 124;
constexpr int32_t kInvalidFunctionValue = 200;
constexpr int32_t kForbiddenWhilePainting = 249;
constexpr int32_t kMemoryBitmapTarget = -1;

void PumpUnlessFast() {
    if (!gInterpreter.fastMode) PumpMessages();
}

PaintTargetKind KindOf(int32_t handle) {
    if (handle == kMemoryBitmapTarget) return PaintTargetKind::MemoryBitmap;
    if (gWindows.currentWindow && HandleOf<HWND>(handle) == gWindows.currentWindow) return PaintTargetKind::MainWindow;
    switch (GetObjectType(HandleOf<HGDIOBJ>(handle))) {
        case OBJ_BITMAP: return PaintTargetKind::Bitmap;
        case OBJ_ENHMETADC:
        case OBJ_DC:
        case OBJ_MEMDC: return PaintTargetKind::OwnDC;
        default: return PaintTargetKind::Window;  // 0 too: GetDC of no window is the screen's
    }
}

HDC OpenTargetDC(PaintTarget& target) {
    switch (target.kind) {
        case PaintTargetKind::MainWindow: return nullptr;
        case PaintTargetKind::MemoryBitmap: return ProgramMemoryBitmapDC();
        case PaintTargetKind::Bitmap:
            target.bitmapDC.Reset(CreateCompatibleDC(nullptr));
            if (target.bitmapDC)
                target.displacedBitmap = SelectObject(target.bitmapDC.Get(), HandleOf<HBITMAP>(target.handle));
            return target.bitmapDC.Get();
        case PaintTargetKind::OwnDC: return HandleOf<HDC>(target.handle);
        case PaintTargetKind::Window: return GetDC(HandleOf<HWND>(target.handle));
    }
    return nullptr;
}

// The target keeps nothing of the runtime's: its DC may be released, deleted or drawn on by
// the program with objects the runtime deletes later.
void CloseTargetDC(PaintTarget& target) {
    if (target.dc) DeselectRuntimeObjects(target.dc);
    switch (target.kind) {
        case PaintTargetKind::Bitmap:
            if (target.bitmapDC) SelectObject(target.bitmapDC.Get(), target.displacedBitmap);
            target.bitmapDC.Reset();
            break;
        case PaintTargetKind::Window:
            if (target.dc) ReleaseDC(HandleOf<HWND>(target.handle), target.dc);
            break;
        default: break;
    }
    target.dc = nullptr;
    target.displacedBitmap = nullptr;
}

// Token 82: target handle (the main window, -1 the memory bitmap, a bitmap, a DC, a window).
void StmtStartPaint(TParStack& context) {
    int32_t handle = 0;
    if (!ReadIntegers(context, {&handle}, kToLineEnd)) return;
    if (RefuseWhilePrinting("STARTPAINT")) return;
    PaintTarget& target = gDrawing.paint;
    if (target.open) return RaiseError(kForbiddenWhilePainting, "STARTPAINT");
    target.handle = handle;
    target.kind = KindOf(handle);
    target.dc = OpenTargetDC(target);
    target.open = true;
}

// Token 81.
void StmtEndPaint(TParStack&) {
    PaintTarget& target = gDrawing.paint;
    if (!target.open) return RaiseError(kStartPaintMissing);
    CloseTargetDC(target);
    target.open = false;
    SelectOwedObjectsAtHome();
    PumpUnlessFast();
}

SIZE ClientSizeForScreen() {
    const PaintTarget& target = gDrawing.paint;
    const HWND window = target.open && target.kind == PaintTargetKind::Window ? HandleOf<HWND>(target.handle)
                                                                                : gWindows.currentWindow;
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// Token 66: width, height in logical units over the client area. A zero extent has no
// scale: it is refused and the size kept.
void StmtScreen(TParStack& context) {
    int32_t width = 0, height = 0;
    if (!ReadIntegers(context, {&width, &height}, kToLineEnd)) return;
    if (RefuseWhilePrinting("SCREEN") || !RequireMainWindow()) return;
    if (width == 0 || height == 0) return RaiseWarning(kInvalidFunctionValue);
    gWindows.displayWidth = width;
    gWindows.displayHeight = height;
    const SIZE viewport = ClientSizeForScreen();
    DrawIntoBoth([&](HDC dc) {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, width, height, nullptr);
        SetViewportExtEx(dc, viewport.cx, viewport.cy, nullptr);
    });
}

// Token 145: [flag]; with a flag the frame and the children are redrawn too.
void StmtRepaint(TParStack& context) {
    int32_t flag = 0;
    if (ArgumentPresent(gInterpreter.lineRest) && !ReadIntegers(context, {&flag}, kToLineEnd)) return;
    if (RefuseWhilePrinting("REPAINT")) return;
    if (gSettings.autoPaint > 0) {
        if (flag != 0) {
            RedrawWindow(gWindows.currentWindow, nullptr, nullptr,
                         RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
        } else {
            InvalidateRect(gWindows.currentWindow, nullptr, FALSE);
            UpdateWindow(gWindows.currentWindow);
        }
    }
    PumpUnlessFast();
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::StartPaint, StmtStartPaint},
    {StatementToken::EndPaint, StmtEndPaint},
    {StatementToken::Screen, StmtScreen},
    {StatementToken::Repaint, StmtRepaint},
};

}  // namespace

std::span<const StatementBinding> PaintTargetStatementBindings() { return kBindings; }

}  // namespace tandel
