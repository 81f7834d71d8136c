// The runtime's own dialogs (input, edit and list boxes) and the colour, folder and print
// dialogs: recognising, reading and answering them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "answer_script.h"

namespace tandel::testdriver {

// "input", "edit", "list", "color", "folder" or "print" by the dialog's controls; nothing for others.
std::optional<std::string> ReadyDialogKind(HWND dialog);

// What the transcript shows of the dialog besides its title: the prompt and the text of an
// input box, the text of an edit box, the entries of a list box joined by "|".
std::vector<std::string> ReadyDialogDetails(const std::string& kind, HWND dialog);

// Answers as the rule says (no rule: Cancel) and returns the answer as the transcript writes it.
std::string AnswerReadyDialog(const std::string& kind, HWND dialog, const std::optional<Answer>& answer);

}  // namespace tandel::testdriver
