// Starting programs: with or without waiting for their end, and asking for their exit code.
#include "system/program_functions.h"

#include <windows.h>

#include <string>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/message_pump.h"
#include "system/handles.h"

namespace tandel {

ProgramRegisters gPrograms;

namespace {

constexpr int32_t kHighestShowMode = 9;

struct StartedProgram {
    UniqueKernelHandle process;
    DWORD id = 0;
};

bool ReadProgramArguments(const TParStack& context, std::string& commandLine, int32_t& showMode) {
    if (!ReadArgument(context, EvalMode::FileName)) return false;
    commandLine = gResult.Text();
    if (!ReadInteger(context, showMode)) return false;
    if (showMode < 0 || showMode > kHighestShowMode) showMode = 0;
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

void ReadLastExitCode() { gResult.resultInt = gPrograms.lastExitCode; }

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::RunWait, FuncRunWait},
    {FunctionToken::Run, FuncRun},
    {FunctionToken::ExitCode, FuncExitCode},
};

constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::LastExitCode, ReadLastExitCode},
};

}  // namespace

std::span<const FunctionBinding> ProgramFunctionBindings() { return kBindings; }
std::span<const SystemVariableBinding> ProgramSystemVariables() { return kSystemVariables; }

}  // namespace tandel
