// HandleKind names what Windows says a handle is; IsHandleKind compares its upper-cased start.
#include "gui/handle_kind.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <array>

namespace tandel {
namespace {

// Checks that HandleKind names the kind of a raw handle value, using a window, a bitmap, a memory
// DC, a module, an icon and an image list made for the test. It returns an empty string for zero,
// unmapped memory, or readable memory holding no image list. IsHandleKind is checked as a prefix
// test on that name, and Value narrows each handle to the 32-bit integer both functions take.
int32_t Value(const void* handle) { return int32_t(reinterpret_cast<uintptr_t>(handle)); }

TEST(HandleKind, NamesWindowsGdiObjectsModulesIconsAndImageLists) {
    const HWND button = CreateWindowA("Button", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    const HDC memory = CreateCompatibleDC(nullptr);
    const std::array<BYTE, 32> andMask{}, xorMask{};
    const HICON icon = CreateIcon(nullptr, 16, 16, 1, 1, andMask.data(), xorMask.data());
    const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR, 1, 1);
    const struct {
        int32_t handle;
        const char* kind;
    } cases[] = {
        {Value(button), "Button"},          {Value(bitmap), "BitMap"},
        {Value(memory), "MemDC"},           {Value(GetModuleHandleA("kernel32")), "Module"},
        {Value(icon), "Icon"},              {Value(images), "ImageList"},
        {0, ""},                            {0x7FFF0000, ""},  // unmapped memory
        {Value(&andMask), ""},              // readable memory that holds no image list
    };
    for (const auto& c : cases) EXPECT_EQ(HandleKind(c.handle), c.kind) << std::hex << c.handle;
    ImageList_Destroy(images);
    DestroyIcon(icon);
    DeleteDC(memory);
    DeleteObject(bitmap);
    DestroyWindow(button);
}

// The name is upper-cased before the comparison but the argument is not, so "ListBox" fails. An
// empty argument matches, and a handle of 0 matches nothing.
TEST(HandleKind, IsHandleKindComparesTheUpperCasedStart) {
    const HWND list = CreateWindowA("ListBox", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(IsHandleKind(Value(list), "LISTBOX"));
    EXPECT_TRUE(IsHandleKind(Value(list), "LIST"));
    EXPECT_TRUE(IsHandleKind(Value(list), ""));
    EXPECT_FALSE(IsHandleKind(Value(list), "LISTBOXES"));
    EXPECT_FALSE(IsHandleKind(Value(list), "ListBox"));
    EXPECT_FALSE(IsHandleKind(0, "EDIT"));
    DestroyWindow(list);
}

}  // namespace
}  // namespace tandel
