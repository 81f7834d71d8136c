// The runtime's own dialogs (input, edit and list boxes) and the colour, folder and print
// dialogs: recognising, reading and answering them.
#include "ready_dialogs.h"

#include <cstdlib>

#include "dialog_buttons.h"
#include "transcript.h"
#include "window_queries.h"

namespace tandel::testdriver {
namespace {

constexpr int kPromptId = 100;
constexpr int kEditId = 101;
constexpr int kListId = 101;
constexpr int kCopyId = 102;
constexpr int kRedEditId = 706;
constexpr int kGreenEditId = 707;
constexpr int kBlueEditId = 708;
constexpr int kFolderTreeId = 0x3741;
constexpr int kFolderTitleId = 0x3742;
constexpr int kPrintPrinterListId = 0x473;  // cmb4 of the Print dialog
constexpr int kSetupPrinterListId = 0x470;  // cmb1 of the Print Setup dialog, beside its paper
constexpr int kSetupPaperSourceId = 0x472;  // source cmb3, which the Open dialog lacks

bool HasControl(HWND dialog, int id, const char* className) {
    const HWND control = GetDlgItem(dialog, id);
    return control && ClassNameOf(control) == className;
}

void SetControlText(HWND control, const std::string& utf8) {
    const std::wstring wide = WideFromUtf8(utf8);
    SendWithTimeout(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

// An edit keeps its text to itself: it is asked, where a window title could be read directly.
std::string EditText(HWND edit) {
    std::wstring text(size_t(SendWithTimeout(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(size_t(SendWithTimeout(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return Utf8FromWide(text);
}

std::vector<std::string> ListEntries(HWND list) {
    std::vector<std::string> entries;
    const LRESULT count = SendWithTimeout(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(size_t(SendWithTimeout(list, LB_GETTEXTLEN, WPARAM(i), 0)) + 1, L'\0');
        text.resize(size_t(SendWithTimeout(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()))));
        entries.push_back(Utf8FromWide(text));
    }
    return entries;
}

std::string Joined(const std::vector<std::string>& entries) {
    std::string joined;
    for (const std::string& entry : entries) joined += (joined.empty() ? "" : "|") + entry;
    return joined;
}

// The entry a drop-down list shows, which its window text need not be.
std::string SelectedEntry(HWND comboBox) {
    const LRESULT index = SendWithTimeout(comboBox, CB_GETCURSEL, 0, 0);
    if (index < 0) return {};
    std::wstring text(size_t(SendWithTimeout(comboBox, CB_GETLBTEXTLEN, WPARAM(index), 0)) + 1, L'\0');
    text.resize(size_t(SendWithTimeout(comboBox, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()))));
    return Utf8FromWide(text);
}

// Types the text into the edit and presses OK, unless the dialog keeps OK disabled for it.
std::string AnswerWithText(HWND dialog, const std::string& escaped) {
    const std::string text = UnescapeControlCharacters(escaped).value_or(escaped);
    SetControlText(GetDlgItem(dialog, kEditId), text);
    if (!IsWindowEnabled(GetDlgItem(dialog, IDOK))) {
        PressButton(dialog, IDCANCEL);
        return "text " + escaped + " (OK disabled; pressed Cancel)";
    }
    PressButton(dialog, IDOK);
    return "text " + escaped;
}

// Selects the entry as a click does and tells the dialog so; a double click also confirms.
std::string AnswerList(HWND dialog, const Answer& answer) {
    const HWND list = GetDlgItem(dialog, kListId);
    const std::vector<std::string> entries = ListEntries(list);
    long index = -1;
    if (answer.verb == "pick") {
        for (size_t i = 0; i < entries.size() && index < 0; ++i)
            if (EscapeControlCharacters(entries[i]) == answer.argument) index = long(i);
    } else {
        index = std::strtol(answer.argument.c_str(), nullptr, 10);
    }
    if (index < 0 || size_t(index) >= entries.size()) {
        PressButton(dialog, IDCANCEL);
        return answer.verb + " " + answer.argument + " (no such entry; pressed Cancel)";
    }
    SendWithTimeout(list, LB_SETCURSEL, WPARAM(index), 0);
    const WORD notification = answer.verb == "double" ? LBN_DBLCLK : LBN_SELCHANGE;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(kListId, notification), reinterpret_cast<LPARAM>(list));
    if (notification != LBN_DBLCLK) PressButton(dialog, IDOK);
    return answer.verb + " " + answer.argument;
}

std::string AnswerColor(HWND dialog, const Answer& answer) {
    const int ids[] = {kRedEditId, kGreenEditId, kBlueEditId};
    std::string rest = answer.argument;
    for (const int id : ids) {
        char* end = nullptr;
        const long value = std::strtol(rest.c_str(), &end, 10);
        SetControlText(GetDlgItem(dialog, id), std::to_string(value));
        rest = end;
    }
    PressButton(dialog, IDOK);
    return "rgb " + answer.argument;
}

// The Print dialog's or the Print Setup dialog's list of printers; none in other dialogs.
HWND PrinterList(HWND dialog) {
    if (HasControl(dialog, kPrintPrinterListId, "ComboBox")) return GetDlgItem(dialog, kPrintPrinterListId);
    if (HasControl(dialog, kSetupPrinterListId, "ComboBox") && HasControl(dialog, kSetupPaperSourceId, "ComboBox"))
        return GetDlgItem(dialog, kSetupPrinterListId);
    return nullptr;
}

}  // namespace

std::optional<std::string> ReadyDialogKind(HWND dialog) {
    if (PrinterList(dialog)) return "print";
    if (HasControl(dialog, kRedEditId, "Edit") && HasControl(dialog, kBlueEditId, "Edit")) return "color";
    if (HasControl(dialog, kFolderTreeId, "SysTreeView32")) return "folder";
    if (HasControl(dialog, kListId, "ListBox")) return "list";
    if (HasControl(dialog, kEditId, "Edit") && HasControl(dialog, kCopyId, "Button")) return "edit";
    if (HasControl(dialog, kEditId, "Edit") && HasControl(dialog, kPromptId, "Static")) return "input";
    return std::nullopt;
}

std::vector<std::string> ReadyDialogDetails(const std::string& kind, HWND dialog) {
    if (kind == "input")
        return {WindowTextUtf8(GetDlgItem(dialog, kPromptId)), EditText(GetDlgItem(dialog, kEditId))};
    if (kind == "edit") return {EditText(GetDlgItem(dialog, kEditId))};
    if (kind == "list") return {Joined(ListEntries(GetDlgItem(dialog, kListId)))};
    if (kind == "folder") return {WindowTextUtf8(GetDlgItem(dialog, kFolderTitleId))};
    if (kind == "print") return {SelectedEntry(PrinterList(dialog))};
    return {};
}

std::string AnswerReadyDialog(const std::string& kind, HWND dialog, const std::optional<Answer>& answer) {
    if (!answer || answer->verb == "cancel") {
        PressButton(dialog, IDCANCEL);
        return "cancel";
    }
    if (answer->verb == "text") return AnswerWithText(dialog, answer->argument);
    if (kind == "list" && answer->verb != "ok") return AnswerList(dialog, *answer);
    if (kind == "color") return AnswerColor(dialog, *answer);
    PressButton(dialog, IDOK);
    return "ok";
}

}  // namespace tandel::testdriver
