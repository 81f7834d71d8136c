// The ready-made modal dialogs: message, input, edit and list boxes, the standard file, folder
// and colour dialogs, and the registers they leave their answers in.
#include "gui/dialogs.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "gui/common_dialogs.h"
#include "gui/function_results.h"
#include "gui/help.h"
#include "gui/item_list.h"
#include "gui/window_registers.h"
#include "interp/errors.h"

namespace tandel {

// Outlives each dialog call: the system variables at the end of the file read these registers
// later.
DialogRegisters gDialogs;

namespace {

// Error raised when the edited lines do not fit the item list.
constexpr int32_t kTooManyItems = 232;
constexpr int kPromptId = 100;
constexpr int kEditId = 101;
// Shares its value with kEditId, but the two ids live in different dialog templates.
constexpr int kListId = 101;
constexpr int kCopyId = 102;
constexpr int kCutId = 103;
constexpr int kPasteId = 104;
// Applies both as the edit's typing limit and as the cut made on OK.
constexpr int kInputLimit = 254;
// Pixels allowed per character of the longest entry: 40 characters give a horizontal extent of
// 360.
constexpr int kListCharacterWidth = 9;
constexpr int32_t kOk = 1;
// Stored for every non-OK outcome; the dialogs themselves end with 0 on Cancel, and RunDialog maps
// that to kCancel.
constexpr int32_t kCancel = 2;

// While a dialog of the runtime runs, the main window repaints itself; afterwards the
// program's AUTOPAINT comes back and the window is brought up to date.
class ModalScope {
public:
    // std::exchange keeps the program's value and sets 2 in one step; with 2, the dialog
    // procedures leave the paint flag alone.
    ModalScope() : autoPaint_(std::exchange(gSettings.autoPaint, 2)) {}
    // The setting comes back first; then, if the main window exists, its whole client area is
    // invalidated without erasing and UpdateWindow paints it at once.
    ~ModalScope() {
        gSettings.autoPaint = autoPaint_;
        if (!gWindows.exists) return;
        InvalidateRect(gWindows.createdMainWindow, nullptr, FALSE);
        UpdateWindow(gWindows.createdMainWindow);
    }
    // Not copyable, so the setting is restored exactly once.
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    int32_t autoPaint_;
};

void RecordOutcome(bool ok) { gDialogs.result = ok ? kOk : kCancel; }

// Only spaces are trimmed, not tabs: "  ab c " gives first 2, last 5, so substr(2, 4) is "ab c"; a
// text of spaces only gives an empty string.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ControlText(HWND control) {
    // One extra character for the terminator GetWindowTextA writes; the resize then keeps just the
    // characters copied.
    std::string text(size_t(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(size_t(GetWindowTextA(control, text.data(), int(text.size()))));
    return text;
}

// What a dialog procedure needs: the caption and its own request, reached through the
// dialog's user data.
struct DialogRequest {
    std::string caption;
    std::string prompt;
    // The default text going in and the typed answer coming out of the input box.
    std::string text;
    // The item-list entries shown by the edit and list dialogs, and the edited lines after OK.
    std::vector<std::string> lines;
    // -1 until the list box reports a selection.
    int32_t selectedIndex = -1;
    std::string selectedText;
};

// Relies on Initialise having stored the request pointer during WM_INITDIALOG.
DialogRequest& RequestOf(HWND dialog) { return *reinterpret_cast<DialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// Must run on WM_INITDIALOG: lParam there is the request address RunDialog passed to
// DialogBoxParamA.
DialogRequest& Initialise(HWND dialog, LPARAM lParam) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    DialogRequest& request = *reinterpret_cast<DialogRequest*>(lParam);
    SetWindowTextA(dialog, request.caption.c_str());
    return request;
}

// The request stays on the caller's stack throughout, as DialogBoxParamA returns only after
// EndDialog; ModalScope is restored on return, after the outcome is recorded.
bool RunDialog(const char* resource, DLGPROC procedure, DialogRequest& request) {
    const ModalScope modal;
    const INT_PTR outcome = DialogBoxParamA(GetModuleHandleA(nullptr), resource, gWindows.currentWindow, procedure,
                                            reinterpret_cast<LPARAM>(&request));
    // Any outcome other than kOk, including 0 from Cancel, records kCancel.
    RecordOutcome(outcome == kOk);
    return outcome == kOk;
}

// OK is enabled only while the edit holds text, so an empty field cannot be confirmed by the
// button.
void EnableOkWhileFilled(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(GetDlgItem(dialog, kEditId)) > 0);
}

// ---- Input box ------------------------------------------------------------------------------

INT_PTR CALLBACK InputBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const DialogRequest& request = Initialise(dialog, lParam);
            SetDlgItemTextA(dialog, kPromptId, request.prompt.c_str());
            const HWND edit = GetDlgItem(dialog, kEditId);
            SendMessageA(edit, EM_LIMITTEXT, kInputLimit, 0);
            SetWindowTextA(edit, request.text.c_str());
            // Everything is selected so that typing replaces the default text.
            SendMessageA(edit, EM_SETSEL, 0, -1);
            EnableOkWhileFilled(dialog);
            SetFocus(edit);
            // FALSE because the focus was set here; TRUE would let the dialog manager move it to
            // its own choice.
            return FALSE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kEditId:
                    // Every notification of the edit is taken, but only EN_CHANGE re-checks the OK
                    // button.
                    if (HIWORD(wParam) == EN_CHANGE) EnableOkWhileFilled(dialog);
                    return TRUE;
                case IDOK: {
                    const std::string text = ControlText(GetDlgItem(dialog, kEditId));
                    // SetWindowTextA is not held to EM_LIMITTEXT, so a longer default text is cut
                    // to 254 characters here.
                    RequestOf(dialog).text = text.substr(0, kInputLimit);
                    EndDialog(dialog, kOk);
                    return TRUE;
                }
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
            }
    }
    return FALSE;
}

}  // namespace

// The edit starts empty because request.text is left empty.
std::optional<std::string> AskInInputBox(const std::string& caption, const std::string& prompt) {
    DialogRequest request;
    request.caption = caption;
    request.prompt = prompt;
    if (!RunDialog("INPUT", InputBoxProcedure, request)) return std::nullopt;
    // Spaces only trim to an empty answer, which still counts as OK.
    return Trimmed(request.text);
}

namespace {

// Function 160: caption, prompt, default. The text also reads as a number.
void FuncInputBox(const TParStack& context, bool& handled) {
    DialogRequest request;
    // Caption, prompt and default are read in order; a failing argument returns with handled still
    // false.
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return;
    request.caption = gResult.Text();
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return;
    request.prompt = gResult.Text();
    EvaluateExpression(context, ')', EvalMode::StringExpected);
    if (gResult.failed) return;
    request.text = gResult.Text();
    // Handled as soon as the arguments are read, whether the dialog ends with OK or Cancel.
    handled = true;
    // Cancel gives an empty text and leaves gDialogs.inputText as it was.
    if (!RunDialog("INPUT", InputBoxProcedure, request)) return GiveTextResult({});
    gDialogs.inputText = Trimmed(request.text);
    const StringNumbers numbers = NumbersOfString(gDialogs.inputText);
    GiveTextResult(gDialogs.inputText);
    // Set after GiveTextResult so that it is not overwritten; the integer is kept only when
    // numbers.complete is set, otherwise the result's number is 0.
    gResult.resultInt = numbers.complete ? numbers.integer : 0;
}

// ---- Edit box -------------------------------------------------------------------------------

std::string JoinedLines(const std::vector<std::string>& lines) {
    size_t size = 0;
    // Two characters per line for CRLF reserve two more than the joined text needs.
    for (const std::string& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (size_t i = 0; i < lines.size(); ++i) {
        // CRLF goes only between lines, so no trailing break is added and an empty list gives an
        // empty text.
        if (i) text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::vector<std::string> EditLines(HWND edit) {
    const int count = int(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    std::vector<std::string> lines;
    lines.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // EM_LINELENGTH takes a character index, not a line number, so the line's first character
        // index is found first.
        const LRESULT start = SendMessageA(edit, EM_LINEINDEX, WPARAM(i), 0);
        const size_t length = size_t(SendMessageA(edit, EM_LINELENGTH, WPARAM(start), 0));
        // EM_GETLINE reads the buffer size from its first word and writes no terminator.
        std::string line(std::max<size_t>(length, sizeof(WORD)), '\0');
        *reinterpret_cast<WORD*>(line.data()) = WORD(std::min<size_t>(line.size(), 0xFFFF));
        // EM_GETLINE returns the characters copied, so an empty line resizes to an empty string.
        line.resize(size_t(SendMessageA(edit, EM_GETLINE, WPARAM(i), reinterpret_cast<LPARAM>(line.data()))));
        lines.push_back(std::move(line));
    }
    return lines;
}

void EnableClipboardButtons(HWND dialog) {
    const bool selection = SendDlgItemMessageA(dialog, kEditId, EM_GETSEL, 0, 0) != 0;
    EnableWindow(GetDlgItem(dialog, kCopyId), selection);
    EnableWindow(GetDlgItem(dialog, kCutId), selection);
}

INT_PTR CALLBACK EditBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            DialogRequest& request = Initialise(dialog, lParam);
            const HWND edit = GetDlgItem(dialog, kEditId);
            // Every entry is shown: the edit's own limit would silently drop the rest.
            SendMessageA(edit, EM_LIMITTEXT, 0, 0);
            SetWindowTextA(edit, JoinedLines(request.lines).c_str());
            // Selects from the start up to character 32767.
            SendMessageA(edit, EM_SETSEL, 0, 32767);
            EnableOkWhileFilled(dialog);
            EnableClipboardButtons(dialog);
            // TRUE lets the dialog manager give the focus to its first control.
            return TRUE;
        }
        case WM_COMMAND: {
            const HWND edit = GetDlgItem(dialog, kEditId);
            switch (LOWORD(wParam)) {
                case kEditId:
                    if (HIWORD(wParam) == EN_CHANGE) EnableOkWhileFilled(dialog);
                    // Every edit notification refreshes Copy and Cut; only EN_CHANGE also
                    // re-checks OK.
                    EnableClipboardButtons(dialog);
                    return TRUE;
                case kCopyId: SendMessageA(edit, WM_COPY, 0, 0); return TRUE;
                case kCutId: SendMessageA(edit, WM_CUT, 0, 0); return TRUE;
                case kPasteId: SendMessageA(edit, WM_PASTE, 0, 0); return TRUE;
                case IDOK:
                    // The lines are read before EndDialog, while the edit still exists.
                    RequestOf(dialog).lines = EditLines(edit);
                    EndDialog(dialog, kOk);
                    return TRUE;
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
            }
        }
    }
    return FALSE;
}

// "caption, variant" of the edit and list dialogs, which show the item list; false when an
// argument failed.
bool ReadListDialogRequest(const TParStack& context, DialogRequest& request, int32_t& variant) {
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return false;
    request.caption = gResult.Text();
    if (!ReadIntegers(context, {&variant}, ')')) return false;
    // The request holds its own copy, so the item list stays unchanged until OK replaces it.
    request.lines = gItemList.Entries();
    return true;
}

// After OK the edited lines replace the list; more lines than it holds leave it unchanged.
void ReplaceItemList(std::vector<std::string> lines) {
    // Checked before Clear, so a failure raises the error and keeps the old list intact.
    if (lines.size() > ItemList::kCapacity) return RaiseError(kTooManyItems);
    gItemList.Clear();
    for (std::string& line : lines) gItemList.Append(std::move(line));
}

// Function 124: caption, variant (2: fixed-pitch font). 1 after OK, 0 after Cancel.
void FuncEditBox(const TParStack& context, bool& handled) {
    DialogRequest request;
    int32_t variant = 0;
    if (!ReadListDialogRequest(context, request, variant)) return;
    handled = true;
    // Variant 2 uses EDITBOX2; every other value uses EDITBOX1.
    const bool ok = RunDialog(variant == 2 ? "EDITBOX2" : "EDITBOX1", EditBoxProcedure, request);
    if (ok) ReplaceItemList(std::move(request.lines));
    GiveIntegerResult(ok ? 1 : 0);
}

// ---- List box -------------------------------------------------------------------------------

void FillList(HWND list, const std::vector<std::string>& entries) {
    size_t longest = 0;
    for (const std::string& entry : entries) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        longest = std::max(longest, entry.size());
    }
    // Lets the list scroll sideways: a longest entry of 20 characters gives 180 pixels.
    SendMessageA(list, LB_SETHORIZONTALEXTENT, WPARAM(longest * kListCharacterWidth), 0);
}

void RememberSelection(HWND dialog) {
    const HWND list = GetDlgItem(dialog, kListId);
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // LB_ERR means nothing is selected; the earlier selection stays recorded.
    if (index == LB_ERR) return;
    // One extra character for the terminator; the resize keeps the copied length.
    std::string text(size_t(SendMessageA(list, LB_GETTEXTLEN, WPARAM(index), 0)) + 1, '\0');
    text.resize(size_t(SendMessageA(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()))));
    DialogRequest& request = RequestOf(dialog);
    request.selectedIndex = int32_t(index);
    request.selectedText = std::move(text);
    // The registers follow each selection change, so they keep a selection made in a dialog that
    // later ends with Cancel.
    gDialogs.listIndex = request.selectedIndex;
    gDialogs.listText = request.selectedText;
}

INT_PTR CALLBACK ListBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Initialise comes first because it provides the lines FillList shows; TRUE lets the
        // dialog manager set the focus.
        case WM_INITDIALOG: FillList(GetDlgItem(dialog, kListId), Initialise(dialog, lParam).lines); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kListId:
                    if (HIWORD(wParam) == LBN_SELCHANGE) RememberSelection(dialog);
                    // A double-click records the selection and ends the dialog as OK.
                    if (HIWORD(wParam) == LBN_DBLCLK) {
                        RememberSelection(dialog);
                        EndDialog(dialog, kOk);
                    }
                    return TRUE;
                // OK with nothing selected leaves selectedText empty, so the result is an empty
                // text.
                case IDOK: EndDialog(dialog, kOk); return TRUE;
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
            }
    }
    return FALSE;
}

std::string ListBoxResource(int32_t variant) {
    // Variants 1 to 6 and 8 name their own templates; any other value, such as 0 or 9, uses
    // LISTBOX7.
    const bool known = (variant >= 1 && variant <= 6) || variant == 8;
    return "LISTBOX" + std::to_string(known ? variant : 7);
}

// Function 156: caption, variant. The selected text, trimmed; empty after Cancel.
void FuncListBox(const TParStack& context, bool& handled) {
    DialogRequest request;
    int32_t variant = 0;
    if (!ReadListDialogRequest(context, request, variant)) return;
    handled = true;
    const bool ok = RunDialog(ListBoxResource(variant).c_str(), ListBoxProcedure, request);
    GiveTextResult(ok ? Trimmed(request.selectedText) : std::string());
}

// ---- Message box and the standard dialogs ---------------------------------------------------

// Function 155: text, caption, flags. The pressed button is the result and the dialog result.
void FuncMessageBox(const TParStack& context, bool& handled) {
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return;
    const std::string text = gResult.Text();
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return;
    const std::string caption = gResult.Text();
    int32_t flags = 0;
    if (!ReadIntegers(context, {&flags}, ')')) return;
    handled = true;
    // MessageBoxA's button code, or 0 when the box cannot be shown.
    int32_t pressed = 0;
    {
        // The scope ends before the result is stored, so the main window is repainted first.
        const ModalScope modal;
        pressed = MessageBoxA(gWindows.currentWindow, text.c_str(), caption.c_str(), UINT(flags));
    }
    // A message box stores its button code rather than kOk or kCancel; IDOK and IDCANCEL are 1 and
    // 2, so those two match.
    gDialogs.result = pressed;
    GiveIntegerResult(pressed);
}

std::string CurrentDirectory() {
    char directory[MAX_PATH] = {};
    // A buffer that is too small is left untouched, so the zeroed buffer then yields an empty
    // path.
    GetCurrentDirectoryA(MAX_PATH, directory);
    return directory;
}

bool ReadTitleAndArgument(const TParStack& context, std::string& title, std::string& argument) {
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return false;
    title = gResult.Text();
    EvaluateExpression(context, ')', EvalMode::StringExpected);
    if (gResult.failed) return false;
    argument = gResult.Text();
    return true;
}

void GiveFileDialogResult(const std::optional<std::string>& path) {
    RecordOutcome(path.has_value());
    // listText changes only when a path was chosen; Cancel gives an empty result.
    if (path) gDialogs.listText = *path;
    GiveTextResult(path.value_or(std::string()));
}

// Function 158: title, initial name or filter.
void FuncOpenFileDialog(const TParStack& context, bool& handled) {
    FileDialogRequest request;
    std::string argument;
    if (!ReadTitleAndArgument(context, request.title, argument)) return;
    handled = true;
    ApplyOpenArgument(argument, request);
    request.initialDirectory = CurrentDirectory();
    request.defaultExtension = "*.*";
    request.flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // Lives until the function ends, so AUTOPAINT returns only after the result is given.
    const ModalScope modal;
    GiveFileDialogResult(ShowOpenDialog(request));
}

// Function 159: title, initial name or filter.
void FuncSaveFileDialog(const TParStack& context, bool& handled) {
    FileDialogRequest request;
    std::string argument;
    if (!ReadTitleAndArgument(context, request.title, argument)) return;
    handled = true;
    ApplySaveArgument(argument, request);
    request.initialDirectory = CurrentDirectory();
    request.flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    const ModalScope modal;
    GiveFileDialogResult(ShowSaveDialog(request));
}

// Function 209: title. The chosen folder becomes the current directory and ends with "\".
void FuncBrowseFolder(const TParStack& context, bool& handled) {
    EvaluateExpression(context, ')', EvalMode::StringExpected);
    if (gResult.failed) return;
    handled = true;
    std::optional<std::string> folder;
    {
        const ModalScope modal;
        // gResult.Text() is still the title read above, since nothing has evaluated in between.
        folder = ShowFolderDialog(gWindows.currentWindow, gResult.Text());
    }
    RecordOutcome(folder.has_value());
    if (!folder) return GiveTextResult({});
    // The current directory is set before the backslash is added: "C:\Data" becomes the directory
    // and the result "C:\Data\", while "C:\" stays as it is.
    SetCurrentDirectoryA(folder->c_str());
    if (folder->empty() || folder->back() != '\\') *folder += '\\';
    GiveTextResult(*folder);
}

// Function 130: owner window, initial colour. The colour, or -1 after Cancel.
void FuncChooseColor(const TParStack& context, bool& handled) {
    int32_t owner = 0, initial = 0;
    if (!ReadIntegers(context, {&owner, &initial}, ')')) return;
    handled = true;
    std::optional<COLORREF> color;
    {
        const ModalScope modal;
        // The owner integer is turned back into a window handle.
        color = ShowColorDialog(HandleOf<HWND>(owner), COLORREF(initial));
    }
    RecordOutcome(color.has_value());
    // A chosen colour keeps its COLORREF bits as an integer; Cancel gives -1.
    GiveIntegerResult(color ? int32_t(*color) : -1);
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::Help, StmtHelp},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::ShowMessageBox, FuncMessageBox},
    {FunctionToken::InputBox, FuncInputBox},
    {FunctionToken::EditBox, FuncEditBox},
    {FunctionToken::ListBox, FuncListBox},
    {FunctionToken::OpenFileDialog, FuncOpenFileDialog},
    {FunctionToken::SaveFileDialog, FuncSaveFileDialog},
    {FunctionToken::BrowseFolder, FuncBrowseFolder},
    {FunctionToken::PickColor, FuncChooseColor},
};

// Each system variable copies its register into the result without changing it.
constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::DialogResult, [] { gResult.resultInt = gDialogs.result; }},
    {SystemVariableToken::InputBoxText, [] { gResult.Text() = gDialogs.inputText; }},
    {SystemVariableToken::ListText, [] { gResult.Text() = gDialogs.listText; }},
    {SystemVariableToken::ListIndex, [] { gResult.resultInt = gDialogs.listIndex; }},
};

}  // namespace

// The spans refer to the static tables above.
std::span<const StatementBinding> DialogStatementBindings() { return kStatements; }
std::span<const FunctionBinding> DialogFunctionBindings() { return kFunctions; }
std::span<const SystemVariableBinding> DialogSystemVariables() { return kSystemVariables; }

}  // namespace tandel
