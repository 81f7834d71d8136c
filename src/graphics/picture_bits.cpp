// What every encoder shares: a bitmap's pixels as 24-bit rows, and the safe replacement of a file.
#include <algorithm>

#include "graphics/picture_files.h"
#include "graphics/picture_state.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kPictureNotLoaded = 228;

}  // namespace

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
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const int32_t stride = (size.cx * 3 + 3) & ~3;
    std::string bytes(size_t(stride) * size.cy, '\0');
    const DisplayDC display;
    if (GetDIBits(display.Get(), bitmap, 0, UINT(size.cy), bytes.data(), &info, DIB_RGB_COLORS) != size.cy) return rows;
    rows = {size.cx, size.cy, stride, std::move(bytes)};
    return rows;
}

bool ReplaceFileWith(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".~tmp";
    {
        UniqueFile file(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        size_t written = 0;
        while (written < bytes.size()) {
            DWORD chunk = 0;
            const DWORD wanted = DWORD(std::min<size_t>(bytes.size() - written, 1 << 20));
            if (!WriteFile(file.Get(), bytes.data() + written, wanted, &chunk, nullptr) || chunk == 0) break;
            written += chunk;
        }
        if (written < bytes.size()) {
            file.Reset();
            DeleteFileA(temporary.c_str());
            return false;
        }
    }
    if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileA(temporary.c_str());
    return false;
}

}  // namespace tandel
