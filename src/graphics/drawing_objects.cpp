// The runtime's own pen, brush and font, each replaced by the same rule in every DC it is in.
#include "graphics/drawing_objects.h"

#include <array>

#include "expr/runtime_settings.h"
#include "graphics/drawing_contexts.h"
#include "graphics/drawing_state.h"
#include "gui/window_registers.h"

namespace tandel {

DrawingState gDrawing;

namespace {

constexpr int32_t kDefaultCharsetRequest = -1;
constexpr int32_t kOemCharsetRequest = 1;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

struct SlotKind {
    ObjectSlot DrawingState::*slot;
    DWORD objectType;
    int stockObject;  // what a DC holds when it holds none of the runtime's
};

constexpr SlotKind kPenSlot{&DrawingState::pen, OBJ_PEN, BLACK_PEN};
constexpr SlotKind kBrushSlot{&DrawingState::brush, OBJ_BRUSH, WHITE_BRUSH};
constexpr SlotKind kFontSlot{&DrawingState::font, OBJ_FONT, SYSTEM_FONT};
constexpr std::array<SlotKind, 3> kSlots{kPenSlot, kBrushSlot, kFontSlot};

bool IsHomeDC(HDC dc) { return dc == gWindows.screenDC || dc == gWindows.memoryDC; }
bool DrawingIsHome() { return DrawDC() == gWindows.screenDC; }

// A home DC gets back what the first replacement displaced there; any other DC a stock object.
HGDIOBJ Replacement(const SlotKind& kind, HDC dc) {
    const ObjectSlot& slot = gDrawing.*kind.slot;
    return IsHomeDC(dc) && slot.saved ? slot.saved : GetStockObject(kind.stockObject);
}

void DeselectFrom(const SlotKind& kind, HDC dc) {
    const HGDIOBJ object = (gDrawing.*kind.slot).object.Get();
    if (dc && object && GetCurrentObject(dc, kind.objectType) == object) SelectObject(dc, Replacement(kind, dc));
}

// The home DCs may hold the object while drawing goes elsewhere; deleting it there would
// leave them drawing with a dead object.
void DeselectEverywhere(const SlotKind& kind) {
    for (HDC dc : {gWindows.screenDC, gWindows.memoryDC, DrawDC(), MirrorDC()}) DeselectFrom(kind, dc);
}

// The controls were given the current font: it lives on for them.
void Retire(ObjectSlot& slot) {
    if (&slot == &gDrawing.font && slot.object && HFONT(slot.object.Get()) == gDrawing.controlFont) {
        gDrawing.controlFontsKept.push_back(std::move(slot.object));
    } else {
        slot.object.Reset();
    }
}

void SelectInto(ObjectSlot& slot, HDC dc) {
    if (!dc || !slot.object) return;
    const HGDIOBJ displaced = SelectObject(dc, slot.object.Get());
    if (!slot.saved && displaced && dc == gWindows.screenDC) slot.saved = displaced;
}

void Replace(const SlotKind& kind, HGDIOBJ fresh) {
    ObjectSlot& slot = gDrawing.*kind.slot;
    DeselectEverywhere(kind);
    Retire(slot);
    slot.object.Reset(fresh);
    DrawIntoBoth([&slot](HDC dc) { SelectInto(slot, dc); });
    slot.owedToHome = bool(slot.object) && !DrawingIsHome();
}

BYTE CharsetNumber() {
    if (gSettings.charset == kDefaultCharsetRequest) return DEFAULT_CHARSET;
    if (gSettings.charset == kOemCharsetRequest) return OEM_CHARSET;
    return BYTE(gSettings.charset);
}

}  // namespace

void ReplacePen(HPEN pen) { Replace(kPenSlot, pen); }

void ReplaceBrush(const LOGBRUSH& description) {
    gDrawing.brushDescription = description;
    Replace(kBrushSlot, CreateBrushIndirect(&description));
}

void ReplaceFont(HFONT font) { Replace(kFontSlot, font); }

void ReplaceFillBrush(COLORREF color) { ReplaceBrush(LOGBRUSH{BS_SOLID, color, 0}); }

void SelectWhiteFill() {
    for (HDC dc : {gWindows.screenDC, gWindows.memoryDC}) {
        if (dc) SelectObject(dc, GetStockObject(WHITE_BRUSH));
    }
}

HFONT CreateProgramFont(const std::string& face, int32_t height, int32_t width, bool bold, bool italic,
                        bool underline) {
    const int angle = gSettings.orientation;
    return CreateFontA(height, width, angle, angle, bold ? kBoldWeight : kNormalWeight, italic, underline, FALSE,
                       CharsetNumber(), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       face.c_str());
}

HFONT CurrentProgramFont() { return HFONT(gDrawing.font.object.Get()); }

void DeselectRuntimeObjects(HDC dc) {
    for (const SlotKind& kind : kSlots) DeselectFrom(kind, dc);
}

void SelectOwedObjectsAtHome() {
    if (!DrawingIsHome()) return;
    for (const SlotKind& kind : kSlots) {
        ObjectSlot& slot = gDrawing.*kind.slot;
        if (!slot.owedToHome) continue;
        SelectInto(slot, gWindows.screenDC);
        SelectInto(slot, gWindows.memoryDC);
        slot.owedToHome = false;
    }
}

}  // namespace tandel
