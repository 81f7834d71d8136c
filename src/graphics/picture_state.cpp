// The picture registers, the memory bitmap and the small DC owners pictures are drawn through.
#include "graphics/picture_state.h"

#include <algorithm>

#include "graphics/picture_files.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

constexpr int32_t kHundredthsOfMillimetre = 100;
// Caps the shift so the colour count fits int32: 24 bits give 1 << 24 = 16,777,216.
constexpr int32_t kDeepestCountedColours = 24;

}  // namespace

PictureState gPictures;

void SetPictureInformation(HBITMAP bitmap, int32_t bitsPerPixel) {
    BITMAP described{};
    if (!GetObjectA(bitmap, sizeof described, &described)) return ClearPictureInformation();
    // The loader's file depth wins; 0 falls back to bits per pixel times planes.
    const int32_t bits = bitsPerPixel ? bitsPerPixel : described.bmBitsPixel * described.bmPlanes;
    PictureInformation& info = gPictures.info;
    info.width = described.bmWidth;
    info.height = described.bmHeight;
    info.bitsPerPixel = bits == 32 ? 24 : bits;  // the fourth byte holds no colour
    // A 32-bit bitmap is stored as 24 and counts 16,777,216 colours; an 8-bit one counts 256.
    info.colours = int32_t(1) << std::min(info.bitsPerPixel, kDeepestCountedColours);
    // Each measurement resets the scale to 1.0; CreateSizedPictureHandle overrides it afterwards.
    info.scale = 1.0;
}

void ClearPictureInformation() {
    // The scale survives clearing; every other register returns to its default.
    const double scale = gPictures.info.scale;
    gPictures.info = PictureInformation{};
    gPictures.info.scale = scale;
}

void SetMetafileSize(HENHMETAFILE metafile) {
    ENHMETAHEADER header{};
    if (!GetEnhMetaFileHeader(metafile, sizeof header, &header)) return;
    const DisplayDC display;
    const HDC dc = display.Get();
    const auto pixels = [&](LONG extent, int resolution, int size) {
        // rclFrame is in hundredths of a millimetre. 10000 across, with HORZRES 1920 and HORZSIZE
        // 480, gives 10000 × 1920 / 48000 = 400, plus 1 = 401. The 64-bit product keeps large
        // extents from overflowing.
        return int32_t(int64_t(extent) * GetDeviceCaps(dc, resolution) / (GetDeviceCaps(dc, size) * kHundredthsOfMillimetre)) + 1;
    };
    gPictures.metafileWidth = pixels(header.rclFrame.right - header.rclFrame.left, HORZRES, HORZSIZE);
    gPictures.metafileHeight = pixels(header.rclFrame.bottom - header.rclFrame.top, VERTRES, VERTSIZE);
}

void MeasurePictureHandle(int32_t handle) {
    const auto object = HGDIOBJ(uintptr_t(uint32_t(handle)));
    switch (GetObjectType(object)) {
        case OBJ_BITMAP: return SetPictureInformation(HBITMAP(object));
        case OBJ_ENHMETAFILE: return SetMetafileSize(HENHMETAFILE(object));
        // Handles of any other kind leave the registers as they were.
        default: return;
    }
}

void ReplaceMemoryBitmap(UniqueBitmap bitmap) {
    MemoryBitmap& memory = gPictures.memory;
    // The displaced object goes back in first, so the old bitmap is out of the DC before it is
    // reset.
    if (memory.dc && memory.displaced) SelectObject(memory.dc.Get(), memory.displaced);
    memory.bitmap.Reset();
    memory.kept.Reset();
    memory.displaced = nullptr;
    if (!memory.dc) memory.dc.Reset(CreateCompatibleDC(nullptr));
    const SIZE size = BitmapSize(bitmap.Get());
    memory.displaced = SelectObject(memory.dc.Get(), bitmap.Get());
    memory.bitmap = std::move(bitmap);
    // `kept` holds a separate copy of the new bitmap's pixels as they were when it was installed.
    memory.kept = CopyArea(memory.dc.Get(), 0, 0, size.cx, size.cy);
}

BitmapDC::BitmapDC(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    // A GDI bitmap sits in one DC at a time; the destructor selects the displaced object back so
    // the bitmap is free again.
    if (dc_) displaced_ = SelectObject(dc_.Get(), bitmap);
}

BitmapDC::~BitmapDC() {
    if (dc_ && displaced_) SelectObject(dc_.Get(), displaced_);
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP described{};
    if (!bitmap || !GetObjectA(bitmap, sizeof described, &described)) return {0, 0};
    return {described.bmWidth, described.bmHeight};
}

DisplayDC::DisplayDC() : dc_(gWindows.screenDC) {
    // The shared screen DC is borrowed when set; only a DC obtained here is released.
    if (!dc_) {
        dc_ = GetDC(nullptr);
        released_ = true;
    }
}

DisplayDC::~DisplayDC() {
    if (released_) ReleaseDC(nullptr, dc_);
}

void FillPicture(HDC dc, int32_t width, int32_t height, std::optional<COLORREF> colour) {
    if (!colour) {
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        return;
    }
    const UniqueBrush brush(CreateSolidBrush(*colour));
    // The previous brush is restored before `brush` is destroyed at scope end.
    const HGDIOBJ previous = SelectObject(dc, brush.Get());
    PatBlt(dc, 0, 0, width, height, PATCOPY);
    SelectObject(dc, previous);
}

UniqueBitmap CopyArea(HDC source, int32_t x, int32_t y, int32_t width, int32_t height) {
    // GDI answers an empty size with a shared one-pixel bitmap, which no one may delete.
    if (!PictureSizeAllowed(width, height)) return {};
    const DisplayDC display;
    // The copy takes the display's format, whatever the source DC's format is.
    UniqueBitmap copy(CreateCompatibleBitmap(display.Get(), width, height));
    if (!copy) return copy;
    const BitmapDC target(copy.Get());
    BitBlt(target.Get(), 0, 0, width, height, source, x, y, SRCCOPY);
    return copy;
}

}  // namespace tandel
