// The standard Open and Save dialogs: recognising, reading and answering them.
#include "file_dialog.h"

#include <commctrl.h>

#include <cctype>

#include "dialog_buttons.h"
#include "transcript.h"
#include "window_queries.h"

namespace tandel::testdriver {
namespace {

// The same id marks a dialog as a file dialog in IsFileDialog and names the control that
// TypeFileName writes the name into.
constexpr int kFileNameBoxId = 0x47C;

void TypeFileName(HWND dialog, const std::string& fileName) {
    // The name box is treated as a ComboBoxEx, so its inner edit control is fetched with
    // CBEM_GETEDITCONTROL and the text is set there rather than on the combo box itself.
    const HWND edit = reinterpret_cast<HWND>(SendWithTimeout(GetDlgItem(dialog, kFileNameBoxId), CBEM_GETEDITCONTROL, 0, 0));
    const std::wstring wide = WideFromUtf8(fileName);
    SendWithTimeout(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

}  // namespace

bool IsFileDialog(HWND dialog) { return GetDlgItem(dialog, kFileNameBoxId) != nullptr; }

std::string FileDialogKind(HWND dialog) {
    std::string kind;
    // '&' is the accelerator mark, so "&Open" yields "open"; each byte goes to tolower as unsigned
    // char, which keeps bytes above 127 from arriving as negative values.
    for (const char character : WindowTextUtf8(GetDlgItem(dialog, IDOK)))
        if (character != '&') kind += char(std::tolower(static_cast<unsigned char>(character)));
    return kind;
}

void AnswerFileDialog(HWND dialog, const std::optional<std::string>& fileName) {
    if (!fileName) {
        PressButton(dialog, IDCANCEL);
        return;
    }
    // The name is set first and the press follows, so the dialog handles OK with the name already
    // in the box.
    TypeFileName(dialog, *fileName);
    PressButton(dialog, IDOK);
}

}  // namespace tandel::testdriver
