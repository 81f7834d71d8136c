// Starting programs: with or without waiting for their end, asking for their exit code, and
// opening documents with the application associated with them.
#include "system/program_functions.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/message_pump.h"
#include "gui/window_registers.h"
#include "interp/registers.h"
#include "system/handles.h"

namespace tandel {

ProgramRegisters gPrograms;

namespace {

constexpr int32_t kHighestShowMode = 9;
// The command line and file buffers hold 32,768 bytes. A longer text starts nothing, since a cut
// command line could run something else than what the program named.
constexpr size_t kLongestCommandLine = 32767;
constexpr int32_t kFileNotFound = 2;  // a ShellExecute failure value: at most 32

int32_t ShowModeInRange(int32_t showMode) { return showMode < 0 || showMode > kHighestShowMode ? 0 : showMode; }

struct StartedProgram {
    UniqueKernelHandle process;
    DWORD id = 0;
};

bool ReadProgramArguments(const TParStack& context, std::string& commandLine, int32_t& showMode) {
    if (!ReadArgument(context, EvalMode::FileName)) return false;
    commandLine = gResult.Text();
    if (!ReadInteger(context, showMode)) return false;
    showMode = ShowModeInRange(showMode);
    return true;
}

StartedProgram StartProgram(std::string commandLine, int32_t showMode) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(showMode);
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                        &startup, &started)) {
        return {};
    }
    CloseHandle(started.hThread);
    return {UniqueKernelHandle(started.hProcess), started.dwProcessId};
}

// Waits on the process itself, so a program that ends with code 259 (the "still active" code)
// does not keep us waiting, and keeps the windows answering meanwhile.
void WaitForEnd(HANDLE process) {
    while (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) PumpMessages();
}

// Token 61: command line, show mode.
void FuncRunWait(const TParStack& context, bool& handled) {
    std::string commandLine;
    int32_t showMode = 0;
    if (!ReadProgramArguments(context, commandLine, showMode)) return;
    const StartedProgram program = StartProgram(commandLine, showMode);
    if (program.process) {
        WaitForEnd(program.process.Get());
        DWORD code = 0;
        GetExitCodeProcess(program.process.Get(), &code);
        gPrograms.lastExitCode = int32_t(code);
    }
    GiveIntegerResult(program.process ? 1 : 0);
    handled = true;
}

// Token 253: the process id, or 0. The process handle is not kept, as programs expect.
void FuncRun(const TParStack& context, bool& handled) {
    std::string commandLine;
    int32_t showMode = 0;
    if (!ReadProgramArguments(context, commandLine, showMode)) return;
    GiveLongResult(int32_t(StartProgram(commandLine, showMode).id));
    handled = true;
}

// Token 227: 259 while the process runs, -1 when it cannot be opened (it has ended and nobody
// holds it any more).
void FuncExitCode(const TParStack& context, bool& handled) {
    int32_t id = 0;
    if (!ReadInteger(context, id)) return;
    const UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, DWORD(id)));
    DWORD code = 0;
    const bool known = process && GetExitCodeProcess(process.Get(), &code);
    GiveIntegerResult(known ? int32_t(code) : -1);
    handled = true;
}

// The command line of the start statements, in file-name mode up to the blank that ends it.
bool ReadStatementCommandLine(const TParStack& context, std::string& commandLine) {
    EvaluateExpression(context, kToLineEnd, EvalMode::FileName);
    if (gResult.failed) return false;
    commandLine = gResult.Text();
    return true;
}

// The started program runs on its own; whether it started is not looked at.
void StartWithoutWaiting(const std::string& commandLine) {
    if (commandLine.size() <= kLongestCommandLine) WinExec(commandLine.c_str(), SW_SHOWNORMAL);
}

// Token 146: command line.
void StmtStartProgram(TParStack& context) {
    std::string commandLine;
    if (ReadStatementCommandLine(context, commandLine)) StartWithoutWaiting(commandLine);
}

// Token 147: command line. This program ends as at its last line, whether the start succeeded
// or not.
void StmtStartProgramAndEnd(TParStack& context) {
    std::string commandLine;
    if (!ReadStatementCommandLine(context, commandLine)) return;
    StartWithoutWaiting(commandLine);
    gInterpreter.stop = true;
}

// Token 49: file, operation ("" = the file type's default verb), show mode. The ShellExecute
// value: above 32 on success.
void FuncShellExecute(const TParStack& context, bool& handled) {
    if (!ReadArgument(context, EvalMode::FileName)) return;
    const std::string file = gResult.Text();
    std::string operation;
    int32_t showMode = 0;
    if (!ReadText(context, operation) || !ReadInteger(context, showMode)) return;
    const int32_t result =
        file.size() > kLongestCommandLine
            ? kFileNotFound
            : int32_t(intptr_t(ShellExecuteA(gWindows.createdMainWindow, operation.empty() ? nullptr : operation.c_str(),
                                             file.c_str(), nullptr, nullptr, ShowModeInRange(showMode))));
    GiveLongResult(result);
    handled = true;
}

void ReadLastExitCode() { gResult.resultInt = gPrograms.lastExitCode; }

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::RunWait, FuncRunWait},
    {FunctionToken::Run, FuncRun},
    {FunctionToken::ExitCode, FuncExitCode},
    {FunctionToken::ShellExecuteFile, FuncShellExecute},
};

constexpr StatementBinding kStatementBindings[] = {
    {StatementToken::StartProgram, StmtStartProgram},
    {StatementToken::StartProgramAndEnd, StmtStartProgramAndEnd},
};

constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::LastExitCode, ReadLastExitCode},
};

}  // namespace

std::span<const FunctionBinding> ProgramFunctionBindings() { return kBindings; }
std::span<const SystemVariableBinding> ProgramSystemVariables() { return kSystemVariables; }
std::span<const StatementBinding> ProgramStatementBindings() { return kStatementBindings; }

}  // namespace tandel
