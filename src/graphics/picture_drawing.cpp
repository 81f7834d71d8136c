// Copying pictures between DCs by mode number. Transparent drawing masks through copies, so
// the source is never changed.
#include "graphics/picture_drawing.h"

#include <iterator>

#include "graphics/color_value.h"
#include "graphics/picture_files.h"
#include "graphics/picture_state.h"

namespace tandel {
namespace {

constexpr DWORD kRasterOperations[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, DSTINVERT};
// Destination AND NOT source: keeps the picture where the mask is black.
constexpr DWORD kAndNotSource = 0x00220326;

// The monochrome mask of `from`: white where the source has `transparent`.
UniqueBitmap MaskOf(HDC source, const PictureArea& from, COLORREF transparent) {
    UniqueBitmap mask(CreateBitmap(from.width, from.height, 1, 1, nullptr));
    const BitmapDC maskDC(mask.Get());
    const COLORREF background = SetBkColor(source, transparent);
    BitBlt(maskDC.Get(), 0, 0, from.width, from.height, source, from.x, from.y, SRCCOPY);
    SetBkColor(source, background);
    return mask;
}

// Combines `mask` into `target` with `operation`, mask white meaning white, black black.
void ApplyMask(HDC target, const PictureArea& area, HDC mask, DWORD operation) {
    const COLORREF background = SetBkColor(target, RGB(255, 255, 255));
    const COLORREF text = SetTextColor(target, RGB(0, 0, 0));
    BitBlt(target, 0, 0, area.width, area.height, mask, 0, 0, operation);
    SetBkColor(target, background);
    SetTextColor(target, text);
}

}  // namespace

DWORD RasterOperation(int32_t mode) {
    if (mode < 0 || mode >= int32_t(std::size(kRasterOperations))) return SRCCOPY;
    return kRasterOperations[mode];
}

void DrawTransparent(HDC target, int32_t x, int32_t y, HDC source, const PictureArea& from, int32_t colour) {
    if (!PictureSizeAllowed(from.width, from.height)) return;
    const COLORREF transparent =
        colour == kCornerColour ? GetPixel(source, from.x, from.y + from.height - 1) : ColorValue(colour);
    const UniqueBitmap mask = MaskOf(source, from, transparent);
    const BitmapDC maskDC(mask.Get());
    // The background where the mask is white, black elsewhere ...
    const UniqueBitmap result = CopyArea(target, x, y, from.width, from.height);
    const BitmapDC resultDC(result.Get());
    ApplyMask(resultDC.Get(), from, maskDC.Get(), SRCAND);
    // ... the picture where it is black, black elsewhere ...
    const UniqueBitmap picture = CopyArea(source, from.x, from.y, from.width, from.height);
    const BitmapDC pictureDC(picture.Get());
    ApplyMask(pictureDC.Get(), from, maskDC.Get(), kAndNotSource);
    // ... and the two together.
    BitBlt(resultDC.Get(), 0, 0, from.width, from.height, pictureDC.Get(), 0, 0, SRCPAINT);
    BitBlt(target, x, y, from.width, from.height, resultDC.Get(), 0, 0, SRCCOPY);
}

void CopyByMode(HDC target, int32_t x, int32_t y, HDC source, const PictureArea& from, int32_t mode, int32_t colour) {
    if (mode == kTransparentMode) return DrawTransparent(target, x, y, source, from, colour);
    BitBlt(target, x, y, from.width, from.height, source, from.x, from.y, RasterOperation(mode));
}

void StretchByMode(HDC target, const PictureArea& to, HDC source, const PictureArea& from, int32_t mode) {
    const int previous = SetStretchBltMode(target, COLORONCOLOR);
    StretchBlt(target, to.x, to.y, to.width, to.height, source, from.x, from.y, from.width, from.height, RasterOperation(mode));
    SetStretchBltMode(target, previous);
}

}  // namespace tandel
