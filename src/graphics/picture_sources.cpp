// Where pictures come from: files by extension, modules' resources, and the special names.
#include "graphics/picture_sources.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "expr/integer_arguments.h"
#include "graphics/picture_state.h"
#include "gui/window_registers.h"
#include "ogl/opengl_functions.h"

namespace tandel {
namespace {

// The module number that means a file path rather than a module.
constexpr int32_t kFileModule = -1;

// bitsPerPixel stays 0, so the registers later take the bitmap's own depth.
LoadedPicture Unmeasured(UniqueBitmap bitmap) {
    LoadedPicture picture;
    picture.bitmap = std::move(bitmap);
    return picture;
}

// Copies the client area from its top-left and releases the DC only after the copy. A window with
// an empty client area gives no bitmap, because CopyArea refuses zero sides.
UniqueBitmap CopyOfWindowClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const HDC dc = GetDC(window);
    UniqueBitmap copy = CopyArea(dc, 0, 0, client.right, client.bottom);
    ReleaseDC(window, dc);
    return copy;
}

UniqueBitmap CopyOfClipboardBitmap() {
    if (!OpenClipboard(nullptr)) return {};
    const auto bitmap = HBITMAP(GetClipboardData(CF_BITMAP));
    UniqueBitmap copy;
    // The clipboard keeps its own bitmap, so only a copy is handed out.
    if (bitmap) copy.Reset(HBITMAP(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0)));
    CloseClipboard();
    return copy;
}

UniqueBitmap CopyOfMemoryBitmap() {
    const SIZE size = BitmapSize(gPictures.memory.bitmap.Get());
    // No memory DC, or a zero-width bitmap, gives an empty copy.
    if (!gPictures.memory.dc || size.cx == 0) return {};
    return CopyArea(gPictures.memory.dc.Get(), 0, 0, size.cx, size.cy);
}

// The special names, in any letter case; nothing when the name is none of them.
std::optional<LoadedPicture> LoadSpecialPicture(std::string name) {
    // The cast to uint8_t keeps toupper defined for bytes above 127.
    for (char& c : name) c = char(std::toupper(uint8_t(c)));
    if (name == "&MEMBMP") return Unmeasured(CopyOfMemoryBitmap());
    if (name == "&SCRBMP") return Unmeasured(CopyOfWindowClient(gWindows.currentWindow));
    if (name == "&DSKBMP") return Unmeasured(CopyOfWindowClient(GetDesktopWindow()));
    if (name == "&CLPBMP") return Unmeasured(CopyOfClipboardBitmap());
    if (name == "&OGLBMP") {
        UniqueBitmap copy;
        if (WithOpenGlFrameShown([&copy](HWND window) { copy = CopyOfWindowClient(window); }))
            return Unmeasured(std::move(copy));
        // Marked as raised so GivePicture fails the evaluation without warning 228.
        LoadedPicture none;
        none.errorRaised = true;
        return none;
    }
    return std::nullopt;
}

}  // namespace

std::string UpperExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("\\/");
    // A dot before the last slash belongs to a directory: "C:\a.b\file" gives empty, while
    // "pic.Png" gives ".PNG".
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return {};
    std::string extension = path.substr(dot);
    for (char& c : extension) c = char(std::toupper(uint8_t(c)));
    return extension;
}

LoadedPicture LoadPictureFile(const std::string& path, bool bmpReader) {
    const std::string extension = UpperExtension(path);
    if (extension == ".PNG") return ReadPngFile(path);
    // LoadPicture passes false, so its .BMP files go to the OLE decoder.
    if (bmpReader && (extension == ".BMP" || extension == ".RLE")) return ReadBmpFile(path);
    return ReadOlePicture(path);
}

UniqueBitmap LoadBitmapResource(HMODULE module, const std::string& name) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // Only a nonempty text that parses completely counts as a number. "12" loads resource 12,
    // while "12a" loads by the name "12a".
    if (!name.empty() && error == std::errc() && end == name.data() + name.size())
        return UniqueBitmap(LoadBitmapA(module, MAKEINTRESOURCEA(number)));
    return UniqueBitmap(LoadBitmapA(module, name.c_str()));
}

LoadedPicture LoadPicture(int32_t module, const std::string& name) {
    // Checked in order: a file for -1, then any other nonzero module's resource, then the special
    // names, and last the runtime's own resource by name.
    if (module == kFileModule) return LoadPictureFile(name, false);
    if (module != 0)
        return Unmeasured(UniqueBitmap(HBITMAP(LoadImageA(HandleOf<HINSTANCE>(module), name.c_str(), IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE))));
    if (std::optional<LoadedPicture> special = LoadSpecialPicture(name)) return std::move(*special);
    return Unmeasured(UniqueBitmap(HBITMAP(LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE))));
}

}  // namespace tandel
