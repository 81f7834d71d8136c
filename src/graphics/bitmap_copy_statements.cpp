// The memory bitmap and the copies between it and the window: MEMORYBITMAP,
// LOADMEMORYBITMAP, COPYBMPTOMEM, MCOPYBMP, MCOPYSIZEDBMP, COPYBMP, COPYSIZEDBMP.
#include "graphics/bitmap_copy_statements.h"

#include "expr/integer_arguments.h"
#include "graphics/color_value.h"
#include "graphics/drawing_contexts.h"
#include "graphics/picture_arguments.h"
#include "graphics/picture_sources.h"
#include "gui/main_window.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kPictureNotLoaded = 228;

// The refusals of the copies that need the window: during a print job and without a window.
bool RefuseCopy(const char* statement) { return RefuseWhilePrinting(statement) || !RequireMainWindow(); }

// Token 70: width, height [, colour].
void StmtMemoryBitmap(TParStack& context) {
    int32_t width = 0, height = 0, colour = 0;
    if (!ReadIntegers(context, {&width}, ',')) return;
    const bool withColour = AnotherArgumentFollows();
    if (withColour ? !ReadIntegers(context, {&height, &colour}, kToLineEnd) : !ReadIntegers(context, {&height}, kToLineEnd))
        return;
    UniqueBitmap bitmap;
    if (PictureSizeAllowed(width, height)) {
        const DisplayDC display;
        bitmap.Reset(CreateCompatibleBitmap(display.Get(), width, height));
    }
    if (!bitmap) return RaiseWarning(kPictureNotLoaded, "Memory Bitmap");
    {
        const BitmapDC dc(bitmap.Get());
        FillPicture(dc.Get(), width, height, withColour ? std::optional<COLORREF>(ColorValue(colour)) : std::nullopt);
    }
    ReplaceMemoryBitmap(std::move(bitmap));
}

// Token 126: a file, or a bitmap handle that the memory bitmap takes over.
void StmtLoadMemoryBitmap(TParStack& context) {
    const std::optional<TextOrNumber> source = ReadTextOrNumber(context, kToLineEnd);
    if (!source) return;
    LoadedPicture picture;
    if (source->isText) {
        picture = LoadPictureFile(source->text, false);
    } else if (HandleOf<HBITMAP>(source->number) == gPictures.memory.bitmap.Get()) {
        return SetPictureInformation(gPictures.memory.bitmap.Get());
    } else if (GetObjectType(HandleOf<HGDIOBJ>(source->number)) == OBJ_BITMAP) {
        picture.bitmap.Reset(HandleOf<HBITMAP>(source->number));
    }
    if (!picture.bitmap) {
        ClearPictureInformation();
        return ReportUnloadedPicture(picture, source->isText ? source->text : std::to_string(source->number));
    }
    SetPictureInformation(picture.bitmap.Get(), picture.bitsPerPixel);
    ReplaceMemoryBitmap(std::move(picture.bitmap));
}

// Token 67: sx, sy - width, height > dx, dy.
void StmtCopyBmpToMem(TParStack& context) {
    PictureArea from;
    int32_t x = 0, y = 0;
    if (!ReadPictureArea(context, from, '>') || !ReadIntegers(context, {&x, &y}, kToLineEnd)) return;
    if (RefuseCopy("COPYBMPTOMEM") || !gPictures.memory.dc) return;
    BitBlt(gPictures.memory.dc.Get(), x, y, from.width, from.height, DrawDC(), from.x, from.y, SRCCOPY);
}

// Token 125: sx, sy - width, height > dx, dy; mode [, colour].
void StmtMCopyBmp(TParStack& context) {
    PictureArea from;
    int32_t x = 0, y = 0, mode = 0, colour = kCornerColour;
    if (!ReadPictureArea(context, from, '>') || !ReadIntegers(context, {&x, &y}, ';') ||
        !ReadModeAndColour(context, mode, colour))
        return;
    if (RefuseCopy("MCOPYBMP") || !gPictures.memory.dc) return;
    DrawIntoBoth([&](HDC dc) { CopyByMode(dc, x, y, gPictures.memory.dc.Get(), from, mode, colour); });
}

// Token 75: sx, sy - sw, sh > dx, dy - dw, dh; mode.
void StmtMCopySizedBmp(TParStack& context) {
    PictureArea from, to;
    int32_t mode = 0;
    if (!ReadPictureArea(context, from, '>') || !ReadPictureArea(context, to, ';') ||
        !ReadIntegers(context, {&mode}, kToLineEnd))
        return;
    if (RefuseCopy("MCOPYSIZEDBMP") || !gPictures.memory.dc) return;
    DrawIntoBoth([&](HDC dc) { StretchByMode(dc, to, gPictures.memory.dc.Get(), from, mode); });
}

// Token 160: sx, sy - width, height > dx, dy; mode [, colour]: within each DC. Transparent
// copies read the mirror, which a covered window cannot spoil.
void StmtCopyBmp(TParStack& context) {
    PictureArea from;
    int32_t x = 0, y = 0, mode = 0, colour = kCornerColour;
    if (!ReadPictureArea(context, from, '>') || !ReadIntegers(context, {&x, &y}, ';') ||
        !ReadModeAndColour(context, mode, colour))
        return;
    if (RefuseWhilePrinting("COPYBMP")) return;
    if (mode != kTransparentMode) {
        DrawIntoBoth([&](HDC dc) { CopyByMode(dc, x, y, dc, from, mode, colour); });
        return;
    }
    const UniqueBitmap source = CopyArea(MirrorDC(), from.x, from.y, from.width, from.height);
    const BitmapDC sourceDC(source.Get());
    DrawIntoBoth([&](HDC dc) { DrawTransparent(dc, x, y, sourceDC.Get(), {0, 0, from.width, from.height}, colour); });
}

// Token 161: sx, sy - sw, sh > dx, dy - dw, dh; mode.
void StmtCopySizedBmp(TParStack& context) {
    PictureArea from, to;
    int32_t mode = 0;
    if (!ReadPictureArea(context, from, '>') || !ReadPictureArea(context, to, ';') ||
        !ReadIntegers(context, {&mode}, kToLineEnd))
        return;
    if (RefuseWhilePrinting("COPYSIZEDBMP")) return;
    DrawIntoBoth([&](HDC dc) { StretchByMode(dc, to, dc, from, mode); });
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::MemoryBitmap, StmtMemoryBitmap},
    {StatementToken::LoadMemoryBitmap, StmtLoadMemoryBitmap},
    {StatementToken::CopyBmpToMem, StmtCopyBmpToMem},
    {StatementToken::MCopyBmp, StmtMCopyBmp},
    {StatementToken::MCopySizedBmp, StmtMCopySizedBmp},
    {StatementToken::CopyBmp, StmtCopyBmp},
    {StatementToken::CopySizedBmp, StmtCopySizedBmp},
};

}  // namespace

std::span<const StatementBinding> BitmapCopyStatementBindings() { return kBindings; }

}  // namespace tandel
