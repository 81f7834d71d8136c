// The standard Open and Save dialogs: recognising, reading and answering them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tandel::testdriver {

// A dialog is a file dialog when it has the file name box (id 0x47C).
bool IsFileDialog(HWND dialog);
// "open" or "save": the OK button's text without its accelerator mark, in lower case.
std::string FileDialogKind(HWND dialog);
// Types the file name (UTF-8) and presses OK, or presses Cancel when there is none.
void AnswerFileDialog(HWND dialog, const std::optional<std::string>& fileName);

}  // namespace tandel::testdriver
