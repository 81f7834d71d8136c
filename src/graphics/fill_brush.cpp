// The fill brush selected in the main window's drawing contexts.
#include "graphics/fill_brush.h"

#include <array>

#include "graphics/drawing_state.h"
#include "gui/window_registers.h"

namespace tandel {

DrawingState gDrawing;

namespace {

std::array<HDC, 2> DrawingContexts() { return {gWindows.screenDC, gWindows.memoryDC}; }

void SelectIntoBoth(HGDIOBJ object) {
    for (HDC dc : DrawingContexts()) {
        if (dc) SelectObject(dc, object);
    }
}

}  // namespace

void ReplaceFillBrush(COLORREF color) {
    // The old brush must leave both contexts before it can be deleted.
    if (gDrawing.savedBrush) SelectIntoBoth(gDrawing.savedBrush);
    gDrawing.brush.Reset(CreateSolidBrush(color));
    const HGDIOBJ displaced = gWindows.screenDC ? SelectObject(gWindows.screenDC, gDrawing.brush.Get()) : nullptr;
    if (displaced) gDrawing.savedBrush = displaced;
    if (gWindows.memoryDC) SelectObject(gWindows.memoryDC, gDrawing.brush.Get());
}

void SelectWhiteFill() { SelectIntoBoth(GetStockObject(WHITE_BRUSH)); }

}  // namespace tandel
