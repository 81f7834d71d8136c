// CREATE(kind, ...): windows, controls, dialogs, fonts and image lists by kind, and the
// program's own kinds through its "CREATE." procedures.
#include "gui/create_function.h"

#include <string>
#include <string_view>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/control_kinds.h"
#include "gui/function_results.h"
#include "gui/message_pump.h"
#include "interp/label_search.h"
#include "interp/procedures.h"
#include "interp/registers.h"

namespace tandel {
namespace {

// Error number given with the kind's name when neither the table nor a program procedure knows it.
constexpr int32_t kUnknownCreateKind = 261;

struct CreateKind {
    std::string_view name;
    CreateKindHandler create;
};

// Names are upper case because FuncCreate upper-cases the kind before the lookup.
constexpr CreateKind kKinds[] = {
    {"WINDOW", CreateTopWindow},
    {"CHILDWINDOW", CreateChildWindow},
    {"DIALOG", CreateEmptyDialog},
    {"EXTDIALOG", CreateTemplateDialog},
    {"TEXT", CreateTextLabel},
    {"ICON", CreateIconStatic},
    {"BITMAP", CreateBitmapStatic},
    {"BUTTON", CreatePushButton},
    {"DEFBUTTON", CreateDefaultButton},
    {"CHECKBOX", CreateCheckBox},
    {"RADIOBUTTON", CreateRadioButton},
    {"GROUPBOX", CreateGroupBox},
    {"PICBUTTON", CreatePictureButton},
    {"ICONBUTTON", CreateIconButton},
    {"EDIT", CreateLineEdit},
    {"MULTIEDIT", CreateMultiLineEdit},
    {"RICHEDIT", CreateRichEdit},
    {"LISTBOX", CreateListBox},
    {"SORTEDLISTBOX", CreateSortedListBox},
    {"CHOICEBOX", CreateChoiceBox},
    {"HSCROLL", CreateHorizontalScrollBar},
    {"VSCROLL", CreateVerticalScrollBar},
    {"TABCTRL", CreateTabControl},
    {"TREEVIEW", CreateTreeView},
    {"GRIDBOX", CreateGridBox},
    {"SPINEDIT", CreateSpinEdit},
    {"DATEEDIT", CreateDateEdit},
    {"TIMEEDIT", CreateTimeEdit},
    {"STATUSWINDOW", CreateStatusBar},
    {"TOOLBAR", CreateToolbar},
    {"TOOLTIP", CreateTooltip},
    {"LIST", CreateHiddenList},
    {"GRID", CreateHiddenGrid},
    {"FONT", CreateFontObject},
    {"IMAGELIST", CreateImageList},
    {"HICON", CreateIconHandle},
    {"HPIC", CreatePictureHandle},
    {"HSIZEDPIC", CreateSizedPictureHandle},
    {"HPICCOPY", CreatePictureCopy},
    {"HNEWPIC", CreateNewPicture},
    {"HMETAFILE", CreateMetafileHandle},
    {"HTMLWIN", CreateBrowserHost},
};

// Linear search on exact name, giving the first match or null when none matches.
const CreateKind* FindKind(std::string_view name) {
    for (const CreateKind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

// The window procedures only record events: pumping leaves the result registers alone.
void PumpUnlessFast() {
    if (!gInterpreter.fastMode) PumpMessages();
}

void CreateOfKind(const CreateKind& kind, const TParStack& context) {
    // An empty handle means the kind could not create its object, so it gives no result and pumps
    // nothing.
    const CreatedHandle handle = kind.create(context);
    if (!handle) return;
    GiveIntegerResult(*handle);
    PumpUnlessFast();
}

// Function 28: kind, then the kind's arguments.
void FuncCreate(const TParStack& context, bool& handled) {
    handled = true;
    // The kind is a string expression ended by the comma before the kind's own arguments.
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return;
    std::string kind = gResult.Text();
    // Upper-casing makes "window" and "Window" find "WINDOW".
    UpperAsciiLetters(kind);
    if (const CreateKind* known = FindKind(kind)) return CreateOfKind(*known, context);
    // The program's own kind: the procedure's result is CREATE's.
    if (!CallByName("CREATE.", kind, context)) {
        // Reached only when no table entry matches and no procedure can be called for the kind.
        FailEvaluation(kUnknownCreateKind, kind);
        return;
    }
    // Pumps only after a procedure that finished without a failed result.
    if (!gResult.failed) PumpUnlessFast();
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::Create, FuncCreate},
};

}  // namespace

std::span<const FunctionBinding> CreateFunctionBindings() { return kBindings; }

}  // namespace tandel
