// What kind of thing a 32-bit handle is, asked of Windows.
#include "gui/handle_kind.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cctype>

#include "system/readable_memory.h"

namespace tandel {
namespace {

constexpr int kClassNameSize = 256;

// Widening through uint32_t zero-extends, so handle -2 becomes 0xFFFFFFFE rather than a
// sign-extended 64-bit value.
void* AsPointer(int32_t handle) { return reinterpret_cast<void*>(uintptr_t(uint32_t(handle))); }

std::string ClassNameOf(int32_t handle) {
    char name[kClassNameSize] = {};
    const int length = GetClassNameA(HWND(AsPointer(handle)), name, kClassNameSize);
    // GetClassNameA gives 0 for a handle that is no window, so the name is empty and the caller
    // goes on to the next test.
    return std::string(name, size_t(std::max(length, 0)));
}

const char* GdiKindOf(int32_t handle) {
    // Only these five GDI types are named; pens, brushes, fonts and other objects fall through to
    // the later tests.
    switch (GetObjectType(HGDIOBJ(AsPointer(handle)))) {
        case OBJ_BITMAP: return "BitMap";
        case OBJ_METAFILE: return "MetaFile";
        case OBJ_DC: return "DC";
        case OBJ_MEMDC: return "MemDC";
        case OBJ_METADC: return "MetaDC";
        default: return nullptr;
    }
}

bool IsModule(int32_t handle) {
    char path[MAX_PATH];
    // Handle 0 is refused because GetModuleFileNameA with a null module reports the running
    // executable.
    return handle != 0 && GetModuleFileNameA(HMODULE(AsPointer(handle)), path, MAX_PATH) > 0;
}

bool IsIcon(int32_t handle) {
    ICONINFO info{};
    if (!GetIconInfo(HICON(AsPointer(handle)), &info)) return false;
    // GetIconInfo creates the mask and colour bitmaps for the caller, so they are deleted here
    // after the test.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return true;
}

// An image list handle points at the list's object; the list functions read it unguarded.
bool IsImageList(int32_t handle) {
    int width = 0;
    int height = 0;
    const auto list = HIMAGELIST(AsPointer(handle));
    return IsReadableRange(list, sizeof(void*)) && ImageList_GetIconSize(list, &width, &height);
}

}  // namespace

// The tests run in this order and the first match wins, so a window is always reported by its
// class name.
std::string HandleKind(int32_t handle) {
    if (std::string name = ClassNameOf(handle); !name.empty()) return name;
    if (const char* gdiKind = GdiKindOf(handle)) return gdiKind;
    if (IsModule(handle)) return "Module";
    if (IsIcon(handle)) return "Icon";
    if (IsImageList(handle)) return "ImageList";
    return {};
}

bool IsHandleKind(int32_t handle, std::string_view word) {
    const std::string kind = HandleKind(handle);
    // Only a prefix of the kind is compared: "MEM" matches "MemDC", but "DC" does not. Only the
    // kind is upper-cased, so word must already be in upper case.
    if (kind.size() < word.size()) return false;
    return std::equal(word.begin(), word.end(), kind.begin(),
                      [](char wanted, char actual) { return wanted == std::toupper(uint8_t(actual)); });
}

}  // namespace tandel
