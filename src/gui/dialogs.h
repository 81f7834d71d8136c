// The ready-made modal dialogs: message, input, edit and list boxes, the standard file, folder
// and colour dialogs, and the registers they leave their answers in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"
#include "interp/statement_loop.h"

namespace tandel {

struct DialogRegisters {
    int32_t result = 0;      // 1 after OK, 2 after Cancel (a message box: its button)
    std::string inputText;   // last input-box text
    std::string listText;    // last list-box or open-dialog text
    int32_t listIndex = -1;  // index selected in the last list-box dialog
};

extern DialogRegisters gDialogs;

// The input box with an empty field: its answer trimmed at both ends, nothing after Cancel.
std::optional<std::string> AskInInputBox(const std::string& caption, const std::string& prompt);

std::span<const StatementBinding> DialogStatementBindings();
std::span<const FunctionBinding> DialogFunctionBindings();
std::span<const SystemVariableBinding> DialogSystemVariables();

}  // namespace tandel
