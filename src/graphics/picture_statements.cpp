// Drawing pictures: DRAWPIC and its sized and partial forms, icons and enhanced metafiles.
#include "graphics/picture_statements.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <vector>

#include "expr/integer_arguments.h"
#include "expr/runtime_settings.h"
#include "graphics/drawing_contexts.h"
#include "graphics/picture_arguments.h"
#include "graphics/picture_sources.h"
#include "gui/handle_kind.h"
#include "interp/errors.h"

namespace tandel {
namespace {

// StmtPlayMetafile raises this error when the handle it reads is not an enhanced metafile.
constexpr int32_t kInvalidFunctionValue = 200;
// StmtDrawIcon warns with this number, naming the icon, when there was no icon or a DrawIconEx
// call failed.
constexpr int32_t kIconMissing = 224;
// ReadIconFromNumber adds a plain number to this, so 0 asks for IDI_APPLICATION and 1 for the next
// stock icon id, 32513.
constexpr int32_t kFirstSystemIcon = 32512;  // IDI_APPLICATION

// The picture a statement draws: the program's bitmap, or one loaded for the statement alone.
struct DrawnPicture {
    // The handle that gets drawn: it points into `loaded` when the statement loaded the picture,
    // else it is the program's own bitmap handle.
    HBITMAP bitmap = nullptr;
    // Holds a bitmap loaded for this statement alone, so it lives exactly as long as the
    // statement's DrawnPicture.
    UniqueBitmap loaded;
    int32_t bitsPerPixel = 0;
    // Passed on to ReportUnloadedPicture when nothing was loaded.
    bool errorRaised = false;
    // The file or resource name used in the warning; it stays empty when the source was a bitmap
    // handle.
    std::string name;
};

// A file name, a bitmap handle, or a module followed by a resource name or number.
std::optional<DrawnPicture> ReadDrawnPicture(const TParStack& context) {
    // Text is taken as a file name; a number is either a bitmap handle or a module handle followed
    // by a resource.
    const std::optional<TextOrNumber> source = ReadTextOrNumber(context, ',');
    if (!source) return std::nullopt;
    DrawnPicture picture;
    if (source->isText) {
        picture.name = source->text;
        LoadedPicture loaded = LoadPictureFile(source->text, true);
        picture.loaded = std::move(loaded.bitmap);
        picture.bitsPerPixel = loaded.bitsPerPixel;
        picture.errorRaised = loaded.errorRaised;
    } else if (GetObjectType(HandleOf<HGDIOBJ>(source->number)) == OBJ_BITMAP) {
        picture.bitmap = HandleOf<HBITMAP>(source->number);
    } else {
        const std::optional<TextOrNumber> resource = ReadTextOrNumber(context, ',');
        if (!resource) return std::nullopt;
        // A resource number is turned into its decimal text and passed to LoadBitmapResource as
        // the name, so 12 becomes "12".
        picture.name = resource->isText ? resource->text : std::to_string(resource->number);
        picture.loaded = LoadBitmapResource(HandleOf<HMODULE>(source->number), picture.name);
    }
    // `bitmap` is set from `loaded` only when the load succeeded; a failed load leaves it null so
    // that ReadPictureToDraw reports it.
    if (picture.loaded) picture.bitmap = picture.loaded.Get();
    return picture;
}

// Reads the picture and sets the picture information; warns 228 when there is none.
std::optional<DrawnPicture> ReadPictureToDraw(const TParStack& context) {
    std::optional<DrawnPicture> picture = ReadDrawnPicture(context);
    if (!picture) return std::nullopt;
    // The information is cleared so that a failed load leaves no earlier picture's measures
    // behind; the empty LoadedPicture carries only the error flag on to ReportUnloadedPicture.
    if (!picture->bitmap) {
        ClearPictureInformation();
        LoadedPicture unloaded;
        unloaded.errorRaised = picture->errorRaised;
        ReportUnloadedPicture(unloaded, picture->name);
        return std::nullopt;
    }
    SetPictureInformation(picture->bitmap, picture->bitsPerPixel);
    return picture;
}

// The printer gets device-independent bits, scaled to its resolution.
void PrintPicture(HBITMAP bitmap, int32_t x, int32_t y) {
    // A 32-bit bottom-up DIB of the bitmap's own size; a 10 x 4 bitmap needs 40 pixel words.
    const SIZE size = BitmapSize(bitmap);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(size_t(size.cx) * size.cy);
    {
        // The display DC lives only in this block, so it is released before the printer is drawn
        // on.
        const DisplayDC display;
        // When GetDIBits fails, nothing is printed.
        if (!GetDIBits(display.Get(), bitmap, 0, UINT(size.cy), pixels.data(), &info, DIB_RGB_COLORS)) return;
    }
    // Position and size are both multiplied by the same factor: with a scale of 3, x 10 and width
    // 20 print at 30 with width 60.
    const int32_t scale = PrintScale();
    StretchDIBits(DrawDC(), x * scale, y * scale, size.cx * scale, size.cy * scale, 0, 0, size.cx, size.cy, pixels.data(),
                  &info, DIB_RGB_COLORS, SRCCOPY);
}

// Token 45: source, x, y; mode [, colour].
void StmtDrawPic(TParStack& context) {
    const std::optional<DrawnPicture> picture = ReadPictureToDraw(context);
    int32_t x = 0, y = 0, mode = 0, colour = kCornerColour;
    if (!picture || !ReadIntegers(context, {&x, &y}, ';') || !ReadModeAndColour(context, mode, colour)) return;
    // Transparent mode is handed to RefuseWhilePrinting, and the statement ends when that call
    // returns true.
    if (mode == kTransparentMode && RefuseWhilePrinting("DRAWPIC mit Transparenz")) return;
    // While printing, the mode and the colour are not used: the whole bitmap goes through
    // PrintPicture.
    if (PrintJobRunning()) return PrintPicture(picture->bitmap, x, y);
    const SourceDC source(picture->bitmap);
    const SIZE size = BitmapSize(picture->bitmap);
    // The whole bitmap, from (0, 0), is copied to (x, y) in each DC that DrawIntoBoth passes.
    DrawIntoBoth([&](HDC dc) { CopyByMode(dc, x, y, source.Get(), {0, 0, size.cx, size.cy}, mode, colour); });
}

// Token 46: source, x, y - width, height; mode.
void StmtDrawSizedPic(TParStack& context) {
    const std::optional<DrawnPicture> picture = ReadPictureToDraw(context);
    PictureArea to;
    int32_t mode = 0;
    // The sized form reads only a mode, up to the end of the line, and takes no colour.
    if (!picture || !ReadPictureArea(context, to, ';') || !ReadIntegers(context, {&mode}, kToLineEnd)) return;
    const SourceDC source(picture->bitmap);
    const SIZE size = BitmapSize(picture->bitmap);
    // The whole bitmap is stretched into the `to` area.
    DrawIntoBoth([&](HDC dc) { StretchByMode(dc, to, source.Get(), {0, 0, size.cx, size.cy}, mode); });
}

// Token 113: bitmap, sx, sy - width, height > dx, dy; mode [, colour].
void StmtDrawPicPart(TParStack& context) {
    // The colour stays kCornerColour unless ReadModeAndColour reads one.
    int32_t bitmap = 0, x = 0, y = 0, mode = 0, colour = kCornerColour;
    PictureArea from;
    if (!ReadIntegers(context, {&bitmap}, ',') || !ReadPictureArea(context, from, '>') ||
        !ReadIntegers(context, {&x, &y}, ';') || !ReadModeAndColour(context, mode, colour))
        return;
    // The number is used directly as a bitmap handle, without the GetObjectType check DRAWPIC
    // makes; depth 0 records the bitmap's own depth.
    SetPictureInformation(HandleOf<HBITMAP>(bitmap));
    const SourceDC source(HandleOf<HBITMAP>(bitmap));
    DrawIntoBoth([&](HDC dc) { CopyByMode(dc, x, y, source.Get(), from, mode, colour); });
}

// Token 213: bitmap, sx, sy - sw, sh > dx, dy - dw, dh; mode.
void StmtDrawSizedPicPart(TParStack& context) {
    int32_t bitmap = 0, mode = 0;
    PictureArea from, to;
    if (!ReadIntegers(context, {&bitmap}, ',') || !ReadPictureArea(context, from, '>') ||
        !ReadPictureArea(context, to, ';') || !ReadIntegers(context, {&mode}, kToLineEnd))
        return;
    // As in StmtDrawPicPart, the handle goes straight to the picture registers and the source DC.
    SetPictureInformation(HandleOf<HBITMAP>(bitmap));
    const SourceDC source(HandleOf<HBITMAP>(bitmap));
    DrawIntoBoth([&](HDC dc) { StretchByMode(dc, to, source.Get(), from, mode); });
}

// An icon to draw, destroyed afterwards when the statement made it.
struct DrawnIcon {
    // `made` is set only for icons this statement created through ExtractIconA or
    // ImageList_GetIcon; loaded and program-owned icons are left alone.
    HICON icon = nullptr;
    bool made = false;
    std::string name;
    ~DrawnIcon() {
        if (made && icon) DestroyIcon(icon);
    }
};

bool ReadIconFromText(const TParStack& context, const std::string& text, DrawnIcon& icon) {
    // The text is first tried as an icon resource name in the runtime's own executable.
    const HMODULE runtime = GetModuleHandleA(nullptr);
    icon.icon = LoadIconA(runtime, text.c_str());
    if (icon.icon) return true;
    // Failing that, the text is taken as a file and an icon index is read; `made` is set even when
    // ExtractIconA finds nothing, and the destructor skips a null icon.
    int32_t index = 0;
    if (!ReadIntegers(context, {&index}, ',')) return false;
    icon.icon = ExtractIconA(runtime, text.c_str(), UINT(index));
    icon.made = true;
    return true;
}

bool ReadIconFromNumber(const TParStack& context, int32_t number, DrawnIcon& icon) {
    // A handle of the ICON kind is drawn as it is and is not destroyed afterwards.
    if (IsHandleKind(number, "ICON")) {
        icon.icon = HandleOf<HICON>(number);
        return true;
    }
    // An image list needs an index; ImageList_GetIcon creates a new icon, so it is destroyed
    // afterwards.
    if (IsHandleKind(number, "IMAGELIST")) {
        int32_t index = 0;
        if (!ReadIntegers(context, {&index}, ',')) return false;
        icon.icon = ImageList_GetIcon(HandleOf<HIMAGELIST>(number), index, ILD_NORMAL);
        icon.made = true;
        return true;
    }
    // A module needs a resource name or number; a number is passed with MAKEINTRESOURCEA, not as
    // text.
    if (IsHandleKind(number, "MODULE")) {
        const std::optional<TextOrNumber> resource = ReadTextOrNumber(context, ',');
        if (!resource) return false;
        icon.name = resource->isText ? resource->text : std::to_string(resource->number);
        icon.icon = resource->isText ? LoadIconA(HandleOf<HINSTANCE>(number), resource->text.c_str())
                                     : LoadIconA(HandleOf<HINSTANCE>(number), MAKEINTRESOURCEA(resource->number));
        return true;
    }
    // Any other number picks a stock icon by its offset from IDI_APPLICATION: 1 gives 32513.
    icon.icon = LoadIconA(nullptr, MAKEINTRESOURCEA(kFirstSystemIcon + number));
    return true;
}

// Token 173: source ..., x, y.
void StmtDrawIcon(TParStack& context) {
    const std::optional<TextOrNumber> source = ReadTextOrNumber(context, ',');
    if (!source) return;
    DrawnIcon icon;
    // This name is used for the warning; ReadIconFromNumber replaces it with the resource name
    // when the source is a module.
    icon.name = source->isText ? source->text : std::to_string(source->number);
    const bool read = source->isText ? ReadIconFromText(context, source->text, icon)
                                     : ReadIconFromNumber(context, source->number, icon);
    int32_t x = 0, y = 0;
    if (!read || !ReadIntegers(context, {&x, &y}, kToLineEnd)) return;
    // `drawn` stays true only if there was an icon and every DrawIconEx call succeeded; once it is
    // false, the later DCs are not drawn.
    bool drawn = icon.icon != nullptr;
    DrawIntoBoth([&](HDC dc) { drawn = drawn && DrawIconEx(dc, x, y, icon.icon, 0, 0, 0, nullptr, DI_NORMAL); });
    if (!drawn) RaiseWarning(kIconMissing, icon.name);
}

// Token 120: metafile, x, y, width, height.
void StmtPlayMetafile(TParStack& context) {
    int32_t metafile = 0, x = 0, y = 0, width = 0, height = 0;
    if (!ReadIntegers(context, {&metafile, &x, &y, &width, &height}, kToLineEnd)) return;
    // A handle of any other object kind raises the error instead of playing.
    if (GetObjectType(HandleOf<HGDIOBJ>(metafile)) != OBJ_ENHMETAFILE) return RaiseError(kInvalidFunctionValue);
    ScaleForPrinting({&x, &y, &width, &height});
    // The frame is scaled first and its right and bottom are inclusive: x 10 with width 100 gives
    // a right edge of 109.
    const RECT frame{x, y, x + width - 1, y + height - 1};
    DrawIntoBoth([&](HDC dc) { PlayEnhMetaFile(dc, HandleOf<HENHMETAFILE>(metafile), &frame); });
}

// Tells the statement loop which handler runs each token.
constexpr StatementBinding kBindings[] = {
    {StatementToken::DrawPic, StmtDrawPic},
    {StatementToken::DrawSizedPic, StmtDrawSizedPic},
    {StatementToken::DrawPicPart, StmtDrawPicPart},
    {StatementToken::DrawSizedPicPart, StmtDrawSizedPicPart},
    {StatementToken::DrawIcon, StmtDrawIcon},
    {StatementToken::PlayMetafile, StmtPlayMetafile},
};

}  // namespace

// Hands the statement loop the table of tokens and their handlers.
std::span<const StatementBinding> PictureStatementBindings() { return kBindings; }

}  // namespace tandel
