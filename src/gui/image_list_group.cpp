// The sub-command group "IMAGELIST.": bitmaps and icons into an image list, icons out of it.
#include "gui/image_list_group.h"

#include <windows.h>
#include <commctrl.h>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "graphics/color_value.h"
#include "gui/function_results.h"
#include "gui/sub_command_groups.h"

namespace tandel {
namespace {

// list, bitmap [, mask colour]: a masked bitmap leaves the list's background transparent.
void ImageListAdd(const TParStack& context) {
    int32_t list = 0, bitmap = 0, mask = 0;
    if (!ReadInteger(context, list) || !ReadInteger(context, bitmap)) return;
    const auto images = HandleOf<HIMAGELIST>(list);
    if (!ArgumentFollows()) return GiveIntegerResult(ImageList_Add(images, HandleOf<HBITMAP>(bitmap), nullptr));
    if (!ReadInteger(context, mask)) return;
    const int32_t index = ImageList_AddMasked(images, HandleOf<HBITMAP>(bitmap), ColorValue(mask));
    ImageList_SetBkColor(images, CLR_NONE);
    GiveIntegerResult(index);
}

// list, icon
void ImageListAddIcon(const TParStack& context) {
    int32_t list = 0, icon = 0;
    if (ReadIntegers(context, {&list, &icon}, ')'))
        GiveIntegerResult(ImageList_ReplaceIcon(HandleOf<HIMAGELIST>(list), -1, HandleOf<HICON>(icon)));
}

// list, index: a new icon that the program frees.
void ImageListGetIcon(const TParStack& context) {
    int32_t list = 0, index = 0;
    if (ReadIntegers(context, {&list, &index}, ')'))
        GiveIntegerResult(IntegerOf(ImageList_GetIcon(HandleOf<HIMAGELIST>(list), index, ILD_NORMAL)));
}

constexpr SubCommand kCommands[] = {
    {"ADD", ImageListAdd},
    {"ADDICON", ImageListAddIcon},
    {"GETICON", ImageListGetIcon},
};

void FuncImageList(const TParStack& context, bool& handled) {
    handled = true;
    RunSubCommand("IMAGELIST.", kCommands, context);
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::ImageList, FuncImageList},
};

}  // namespace

std::span<const FunctionBinding> ImageListFunctionBindings() { return kFunctions; }

}  // namespace tandel
