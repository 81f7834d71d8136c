// SLEEP and BEEP: pausing the program and sounding the standard beep.
#include "gui/sleep_and_beep_statements.h"

#include <windows.h>

#include <algorithm>

#include "expr/value_types.h"
#include "expr/integer_arguments.h"

namespace tandel {
namespace {

// Milliseconds; no messages are pumped meanwhile. A negative time does not wait: passed on,
// it would be INFINITE and the program could never go on.
void StmtSleep(TParStack& context) {
    int32_t milliseconds = 0;
    if (ReadIntegers(context, {&milliseconds}, kToLineEnd)) Sleep(DWORD(std::max(milliseconds, 0)));
}

void StmtBeep(TParStack&) { MessageBeep(MB_OK); }

constexpr StatementBinding kBindings[] = {
    {StatementToken::Sleep, StmtSleep},
    {StatementToken::Beep, StmtBeep},
};

}  // namespace

std::span<const StatementBinding> SleepAndBeepStatementBindings() { return kBindings; }

}  // namespace tandel
