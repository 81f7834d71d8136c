// CREATE's objects that are no windows: "FONT" and "IMAGELIST". The program frees them with
// DELETEOBJECT.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "expr/integer_arguments.h"
#include "graphics/color_value.h"
#include "graphics/drawing_objects.h"
#include "gui/control_kinds.h"
#include "gui/create_arguments.h"
#include "gui/message_pump.h"

namespace tandel {
namespace {

// The list starts with room for one image and grows by one as images are added.
constexpr int kInitialImages = 1;
constexpr int kImagesToGrowBy = 1;

// withBitmap and masked record which optional arguments were given, and so which add call is used.
struct ImageListArguments {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitmap = 0;
    int32_t maskColor = 0;
    bool withBitmap = false;
    bool masked = false;
};

// width, height [, bitmap [, mask colour]]
bool ReadImageListArguments(const TParStack& context, ImageListArguments& a) {
    if (!ReadIntegers(context, {&a.width}, ',')) return false;
    // Whether more arguments follow decides each terminator. "(16, 16)" ends the height at ')',
    // while "(16, 16, b, c)" reads all four values.
    a.withBitmap = AnotherArgumentFollows();
    if (!ReadIntegers(context, {&a.height}, a.withBitmap ? ',' : ')')) return false;
    if (!a.withBitmap) return true;
    a.masked = AnotherArgumentFollows();
    if (!ReadIntegers(context, {&a.bitmap}, a.masked ? ',' : ')')) return false;
    return !a.masked || ReadIntegers(context, {&a.maskColor}, ')');
}

}  // namespace

// face, height, width, bold, italic, underline
CreatedHandle CreateFontObject(const TParStack& context) {
    std::string face;
    int32_t height = 0, width = 0, bold = 0, italic = 0, underline = 0;
    if (!ReadTextArgument(context, face, ',') ||
        !ReadIntegers(context, {&height, &width, &bold, &italic, &underline}, ')'))
        return std::nullopt;
    // Any nonzero bold, italic or underline value switches that attribute on.
    return IntegerOf(CreateProgramFont(face, height, width, bold != 0, italic != 0, underline != 0));
}

// width, height [, bitmap [, mask colour]]: images of that size, without a background colour.
CreatedHandle CreateImageList(const TParStack& context) {
    ImageListArguments a;
    if (!ReadImageListArguments(context, a)) return std::nullopt;
    // The list is always 32-bit with a mask, whether or not a mask colour was given.
    const HIMAGELIST list = ImageList_Create(a.width, a.height, ILC_COLOR32 | ILC_MASK, kInitialImages, kImagesToGrowBy);
    // A failed creation returns 0, while an argument error returns nullopt.
    if (!list) return 0;
    const auto bitmap = HandleOf<HBITMAP>(a.bitmap);
    if (a.masked) {
        // The bitmap is cut into as many images of the list's width as it holds. With a mask
        // colour, pixels of that colour become transparent.
        ImageList_AddMasked(list, bitmap, ColorValue(a.maskColor));
    } else if (a.withBitmap) {
        ImageList_Add(list, bitmap, nullptr);
    }
    // Waiting messages are delivered here, so a WM_QUIT already queued ends the program before the
    // handle is returned.
    PumpMessages();
    // With no background colour, images are drawn through their masks.
    ImageList_SetBkColor(list, CLR_NONE);
    return IntegerOf(list);
}

}  // namespace tandel
