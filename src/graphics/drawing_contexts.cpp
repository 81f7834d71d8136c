// Where drawing goes: the draw DC and the mirror DC, switched by STARTPAINT and a print target.
#include "graphics/drawing_contexts.h"

#include <algorithm>

#include "expr/integer_arguments.h"
#include "expr/runtime_settings.h"
#include "graphics/drawing_state.h"
#include "graphics/picture_state.h"
#include "gui/window_registers.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kPrintScaleBits = 0xFFFF;
constexpr int32_t kForbiddenWhilePrinting = 221;

bool PaintingElsewhere() { return gDrawing.paint.open && gDrawing.paint.kind != PaintTargetKind::MainWindow; }

}  // namespace

HDC DrawDC() {
    if (PrintJobRunning()) return HandleOf<HDC>(gSettings.printerDc);
    if (PaintingElsewhere()) return gDrawing.paint.dc;
    return gWindows.screenDC;
}

HDC MirrorDC() {
    if (PrintJobRunning() || PaintingElsewhere()) return DrawDC();
    return gWindows.memoryDC;
}

bool PrintJobRunning() { return gSettings.printerDc != 0; }

bool RefuseWhilePrinting(const char* statement) {
    if (!PrintJobRunning()) return false;
    RaiseError(kForbiddenWhilePrinting, statement);
    return true;
}

// Below 1 the page would have no extent at all.
int32_t PrintResolution() {
    if (gSettings.printRes < 1) return 1;
    return std::max(gSettings.printRes & kPrintScaleBits, 1);
}

int32_t PrintScale() { return PrintJobRunning() ? PrintResolution() : 1; }

void ScaleForPrinting(std::initializer_list<int32_t*> values) {
    const int32_t scale = PrintScale();
    for (int32_t* value : values) *value *= scale;
}

HDC ProgramMemoryBitmapDC() { return gPictures.memory.dc.Get(); }

}  // namespace tandel
