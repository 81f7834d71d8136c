// The system variables of the console: the cursor position.
#include "gui/console_system_variables.h"

#include "expr/result_registers.h"
#include "gui/console_state.h"

namespace tandel {
namespace {

// Counted from 1, as LOCATE takes them.
void ReadCursorRow() { gResult.resultInt = gConsole.cursorRow + 1; }
void ReadCursorColumn() { gResult.resultInt = gConsole.cursorColumn + 1; }

constexpr SystemVariableBinding kBindings[] = {
    {SystemVariableToken::CursorRow, ReadCursorRow},
    {SystemVariableToken::CursorColumn, ReadCursorColumn},
};

}  // namespace

std::span<const SystemVariableBinding> ConsoleSystemVariables() { return kBindings; }

}  // namespace tandel
