// The drawing registers: where drawing goes, the runtime's own pen, brush and font, the
// controls' font and the last text colour.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "system/handles.h"

namespace tandel {

// One of the runtime's own drawing objects: the object the last pen, brush or font statement
// made, and what it displaced in the draw DC the first time.
struct ObjectSlot {
    UniqueGdiObject object;
    HGDIOBJ saved = nullptr;
    // Made while drawing went elsewhere (STARTPAINT, a print target): the main window's DCs
    // still hold the stock object and take this one when drawing comes home.
    bool owedToHome = false;
};

// What STARTPAINT was given; it decides how the DC is found and how ENDPAINT lets go of it.
enum class PaintTargetKind { MainWindow, MemoryBitmap, Bitmap, OwnDC, Window };

struct PaintTarget {
    bool open = false;
    int32_t handle = 0;
    PaintTargetKind kind = PaintTargetKind::MainWindow;
    HDC dc = nullptr;                // the target's DC; unused for the main window
    UniqueDc bitmapDC;               // made for a bitmap target
    HGDIOBJ displacedBitmap = nullptr;  // what the bitmap displaced in bitmapDC
};

struct DrawingState {
    ObjectSlot pen;
    ObjectSlot brush;   // also the fill brush of CLS with a colour
    ObjectSlot font;
    LOGBRUSH brushDescription{BS_SOLID, RGB(255, 255, 255), 0};  // decides whether flood fills happen
    HFONT controlFont = nullptr;    // given to every control created from now on; null: none
    // Fonts that controls were given while they were the current font: a later font
    // statement replaces the slot but must not delete what the controls still show.
    std::vector<UniqueGdiObject> controlFontsKept;
    COLORREF textColor = 0;         // the last text or background colour set
    PaintTarget paint;
};

extern DrawingState gDrawing;

}  // namespace tandel
