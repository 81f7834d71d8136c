// Pictures of every other kind through the system's OLE picture decoder, rendered on the
// picture background colour into a bitmap of the picture's size in display pixels.
#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "expr/runtime_settings.h"
#include "graphics/color_value.h"
#include "graphics/picture_files.h"
#include "graphics/picture_state.h"
#include "interp/errors.h"
#include "system/com_objects.h"
#include "system/file_bytes.h"

namespace tandel {
namespace {

constexpr int32_t kCannotRead = 300;
constexpr int32_t kInvalidFile = 309;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr double kHimetricPerInch = 2540.0;

// HIMETRIC to display pixels, rounded: a 16-pixel picture measures 15.99 when truncated.
int32_t PixelsOf(OLE_XSIZE_HIMETRIC himetric, int dotsPerInch) {
    return int32_t(std::lround(dotsPerInch * double(himetric) / kHimetricPerInch));
}

void FillWithBackground(HDC dc, int32_t width, int32_t height) {
    FillPicture(dc, width, height,
                gSettings.picBackCol == kWhite ? std::nullopt : std::optional<COLORREF>(ColorValue(gSettings.picBackCol)));
}

UniqueBitmap RenderPicture(IPicture& picture) {
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    if (FAILED(picture.get_Width(&himetricWidth)) || FAILED(picture.get_Height(&himetricHeight))) return {};
    const DisplayDC display;
    const int32_t width = PixelsOf(himetricWidth, GetDeviceCaps(display.Get(), LOGPIXELSX));
    const int32_t height = PixelsOf(himetricHeight, GetDeviceCaps(display.Get(), LOGPIXELSY));
    if (!PictureSizeAllowed(width, height)) return {};
    UniqueBitmap bitmap(CreateCompatibleBitmap(display.Get(), width, height));
    if (!bitmap) return bitmap;
    const BitmapDC target(bitmap.Get());
    FillWithBackground(target.Get(), width, height);
    if (FAILED(picture.Render(target.Get(), 0, 0, width, height, 0, himetricHeight, himetricWidth, -himetricHeight, nullptr)))
        bitmap.Reset();
    return bitmap;
}

// The kinds the decoder is asked to read, by their first bytes. Anything else is not handed to
// it: on damaged bytes of no known kind the system's decoder has ended the whole process.
bool HasKnownPictureSignature(const std::vector<uint8_t>& bytes) {
    auto startsWith = [&](std::initializer_list<uint8_t> signature) {
        return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    constexpr size_t kEmfSignatureOffset = 40;
    const bool emf = startsWith({1, 0, 0, 0}) && bytes.size() >= kEmfSignatureOffset + 4 &&
                     std::memcmp(bytes.data() + kEmfSignatureOffset, " EMF", 4) == 0;
    return startsWith({0xFF, 0xD8}) || startsWith({'G', 'I', 'F', '8'}) || startsWith({'B', 'M'}) ||
           startsWith({0, 0, 1, 0}) || startsWith({0, 0, 2, 0}) || startsWith({0xD7, 0xCD, 0xC6, 0x9A}) || emf;
}

}  // namespace

LoadedPicture ReadOlePicture(const std::string& path) {
    LoadedPicture loaded;
    const std::optional<std::vector<uint8_t>> file = ReadFileFrom(path, 0);
    if (!file || file->empty()) {
        RaiseError(file ? kInvalidFile : kCannotRead, path);
        loaded.errorRaised = true;
        return loaded;
    }
    if (!HasKnownPictureSignature(*file)) return loaded;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, file->size());
    if (!memory) return loaded;
    std::memcpy(GlobalLock(memory), file->data(), file->size());
    GlobalUnlock(memory);
    EnsureOleStarted();
    ComPointer<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.Out()))) {
        GlobalFree(memory);
        return loaded;
    }
    ComPointer<IPicture> picture;
    if (FAILED(OleLoadPicture(stream.Get(), LONG(file->size()), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(picture.Out()))) || !picture)
        return loaded;
    loaded.bitmap = RenderPicture(*picture.Get());
    return loaded;
}

}  // namespace tandel
