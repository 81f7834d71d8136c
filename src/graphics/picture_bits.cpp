// What every encoder shares: a bitmap's pixels as 24-bit rows.
#include "graphics/picture_files.h"
#include "graphics/picture_state.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kPictureNotLoaded = 228;

}  // namespace

// The sides arrive as 64-bit so their product cannot overflow. 8192 × 8192 is exactly 64 Mi pixels
// and passes, 8193 × 8192 is refused, and so is any zero or negative side.
bool PictureSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kLargestPictureSide && height <= kLargestPictureSide &&
           width * height <= kLargestPicturePixels;
}

void ReportUnloadedPicture(const LoadedPicture& picture, const std::string& name) {
    if (!picture.errorRaised) RaiseWarning(kPictureNotLoaded, name);
}

RgbRows ReadRgbRows(HBITMAP bitmap) {
    RgbRows rows;
    const SIZE size = BitmapSize(bitmap);
    if (!PictureSizeAllowed(size.cx, size.cy)) return rows;
    BITMAPINFO info{};
    // The negative height makes GetDIBits give the rows top row first.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Each row rounds up to whole 4-byte units: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
    // 16.
    const int32_t stride = (size.cx * 3 + 3) & ~3;
    std::string bytes(size_t(stride) * size.cy, '\0');
    const DisplayDC display;
    // If fewer lines are copied than the height, the rows stay empty.
    if (GetDIBits(display.Get(), bitmap, 0, UINT(size.cy), bytes.data(), &info, DIB_RGB_COLORS) != size.cy) return rows;
    rows = {size.cx, size.cy, stride, std::move(bytes)};
    return rows;
}

}  // namespace tandel
