// The system variables that read the interpreter's registers: error state, calls, loops, the program.
#include "expr/interpreter_system_variables.h"

#include <utility>

#include "expr/array_tables.h"
#include "expr/result_registers.h"
#include "interp/call_stack.h"
#include "interp/control_stacks.h"
#include "interp/errors.h"
#include "interp/program.h"

namespace tandel {
namespace {

// The pending error number and the kind of the last report are cleared by reading them, so a
// program can test for a new problem after each read.
void ReadErrorNumber() { gResult.resultInt = std::exchange(gErrors.pendingNumber, 0); }
void ReadLastReportKind() { gResult.resultInt = std::exchange(gErrors.lastReportKind, 0); }
void ReadErrorLine() { gResult.resultInt = gErrors.pendingLine; }
void ReadErrorText() { gResult.Text() = gErrors.pendingText; }
void ReadErrorFile() { gResult.Text() = gErrors.pendingFile; }
void ReadErrorLevel() { gResult.resultInt = gErrors.errorLevel; }
void ReadParameterCount() { gResult.resultInt = gCalls.parameterCount; }
void ReadLoopCounter() { gResult.resultInt = gControl.CurrentLoop().counter; }
void ReadProgramEnd() { gResult.resultInt = int32_t(gProgram.filePositionAfterLoad); }

// Only a whole-array assignment gives the index a meaning; elsewhere it reads -1 after the error.
void ReadRunningIndex() {
    if (gArrays.runningIndex < 0) RaiseError(286);
    gResult.resultInt = gArrays.runningIndex;
}

constexpr SystemVariableBinding kBindings[] = {
    {SystemVariableToken::ErrorNumber, ReadErrorNumber},
    {SystemVariableToken::LastReportKind, ReadLastReportKind},
    {SystemVariableToken::ErrorLine, ReadErrorLine},
    {SystemVariableToken::ErrorText, ReadErrorText},
    {SystemVariableToken::ErrorFile, ReadErrorFile},
    {SystemVariableToken::ErrorLevel, ReadErrorLevel},
    {SystemVariableToken::ParameterCount, ReadParameterCount},
    {SystemVariableToken::LoopCounter, ReadLoopCounter},
    {SystemVariableToken::ProgramEnd, ReadProgramEnd},
    {SystemVariableToken::RunningIndex, ReadRunningIndex},
};

}  // namespace

std::span<const SystemVariableBinding> InterpreterSystemVariables() { return kBindings; }

}  // namespace tandel
