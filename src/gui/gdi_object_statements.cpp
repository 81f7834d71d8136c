// DELETEOBJECT: freeing a drawing object, metafile, icon or image list the program holds.
#include "gui/gdi_object_statements.h"

#include <windows.h>
#include <commctrl.h>

#include "expr/value_types.h"
#include "gui/handle_kind.h"
#include "expr/integer_arguments.h"

namespace tandel {
namespace {

// Each kind of handle has its own way to be freed; Windows says which kind it is.
void StmtDeleteObject(TParStack& context) {
    int32_t handle = 0;
    if (!ReadIntegers(context, {&handle}, kToLineEnd)) return;
    if (IsHandleKind(handle, "METAFILE")) {
        DeleteEnhMetaFile(HandleOf<HENHMETAFILE>(handle));
    } else if (IsHandleKind(handle, "ICON")) {
        DestroyIcon(HandleOf<HICON>(handle));
    } else if (IsHandleKind(handle, "IMAGELIST")) {
        ImageList_Destroy(HandleOf<HIMAGELIST>(handle));
    } else {
        DeleteObject(HandleOf<HGDIOBJ>(handle));
    }
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::DeleteObject, StmtDeleteObject},
};

}  // namespace

std::span<const StatementBinding> GdiObjectStatementBindings() { return kBindings; }

}  // namespace tandel
