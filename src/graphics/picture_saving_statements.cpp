// Pictures out of the runtime: SAVEBMP, SAVEPIC, SAVEBMPTOCLIP and CLIPLOADBMP.
#include "graphics/picture_saving_statements.h"

#include <algorithm>

#include "expr/integer_arguments.h"
#include "graphics/drawing_contexts.h"
#include "graphics/picture_arguments.h"
#include "graphics/picture_files.h"
#include "graphics/picture_sources.h"
#include "gui/main_window.h"
#include "gui/window_registers.h"
#include "interp/errors.h"
#include "ogl/opengl_functions.h"
#include "system/file_arguments.h"

namespace tandel {
namespace {

constexpr int32_t kNotSaved = 229;
constexpr int32_t kLowestQuality = 1;
constexpr int32_t kHighestQuality = 100;

// Token 159: file, x, y - width, height: the area of the mirror, written as BMP.
void StmtSaveBmp(TParStack& context) {
    const std::optional<std::string> file = ReadFileName(context, ',');
    PictureArea area;
    if (!file || !ReadPictureArea(context, area, kToLineEnd)) return;
    if (RefuseWhilePrinting("SAVEBMP") || !RequireMainWindow()) return;
    // OpenGL draws past the mirror: its window holds the picture.
    const HDC openGlDC = ShowOpenGlFrameOf(gWindows.createdMainWindow);
    const UniqueBitmap copy = CopyArea(openGlDC ? openGlDC : MirrorDC(), area.x, area.y, area.width, area.height);
    if (!copy || !WriteBmpFile(*file, copy.Get())) RaiseWarning(kNotSaved, *file);
}

// Token 38: file, bitmap [, quality]: JPEG with a quality, else PNG or BMP by the extension.
void StmtSavePic(TParStack& context) {
    const std::optional<std::string> file = ReadFileName(context, ',');
    if (!file) return;
    int32_t bitmap = 0, quality = 0;
    const bool withQuality = AnotherArgumentFollows();
    if (withQuality ? !ReadIntegers(context, {&bitmap, &quality}, kToLineEnd) : !ReadIntegers(context, {&bitmap}, kToLineEnd))
        return;
    const auto handle = HandleOf<HBITMAP>(bitmap);
    const bool saved = withQuality ? WriteJpegFile(*file, handle, std::clamp(quality, kLowestQuality, kHighestQuality))
                       : UpperExtension(*file) == ".PNG" ? WritePngFile(*file, handle)
                                            : WriteBmpFile(*file, handle);
    if (!saved) RaiseWarning(kNotSaved, *file);
}

// Token 71: x, y - width, height of the draw DC onto the clipboard. The clipboard owns the
// bitmap from then on and frees it when it is emptied: the runtime never deletes it.
void StmtSaveBmpToClip(TParStack& context) {
    PictureArea area;
    if (!ReadPictureArea(context, area, kToLineEnd)) return;
    if (RefuseWhilePrinting("SAVEBMPTOCLIP") || !RequireMainWindow()) return;
    UniqueBitmap copy = CopyArea(DrawDC(), area.x, area.y, area.width, area.height);
    if (!copy || !OpenClipboard(gWindows.currentWindow)) return;
    EmptyClipboard();
    if (SetClipboardData(CF_BITMAP, copy.Get())) copy.Release();
    CloseClipboard();
}

// Token 72: x, y; mode [, colour]: the clipboard's bitmap drawn into both DCs.
void StmtClipLoadBmp(TParStack& context) {
    int32_t x = 0, y = 0, mode = 0, colour = kCornerColour;
    if (!ReadIntegers(context, {&x, &y}, ';') || !ReadModeAndColour(context, mode, colour)) return;
    if (RefuseWhilePrinting("CLIPLOADBMP")) return;
    ClearPictureInformation();
    if (!OpenClipboard(gWindows.currentWindow)) return;
    if (const auto bitmap = HBITMAP(GetClipboardData(CF_BITMAP))) {
        SetPictureInformation(bitmap);
        const SIZE size = BitmapSize(bitmap);
        const BitmapDC source(bitmap);
        DrawIntoBoth([&](HDC dc) { CopyByMode(dc, x, y, source.Get(), {0, 0, size.cx, size.cy}, mode, colour); });
    }
    CloseClipboard();
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::SaveBmp, StmtSaveBmp},
    {StatementToken::SavePic, StmtSavePic},
    {StatementToken::SaveBmpToClip, StmtSaveBmpToClip},
    {StatementToken::ClipLoadBmp, StmtClipLoadBmp},
};

}  // namespace

std::span<const StatementBinding> PictureSavingStatementBindings() { return kBindings; }

}  // namespace tandel
