// MCI$: command strings to the media control interface, and the last MCI error code.
#include "devices/mci_function.h"

#include <windows.h>

#include <mmsystem.h>

#include <string>

#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

constexpr UINT kMciTextSize = 255;

struct MciRegisters {
    int32_t lastError = 0;
};
MciRegisters gMci;

std::string MciErrorText(MCIERROR code) {
    char text[kMciTextSize + 1] = "";
    mciGetErrorStringA(code, text, kMciTextSize);
    return text;
}

// Token 182: the command's return text, or the error's text. Notifications go to the main
// window.
void FuncMci(const TParStack& context, bool& handled) {
    std::string command;
    if (!ReadText(context, command)) return;
    char answer[kMciTextSize + 1] = "";
    const MCIERROR code = mciSendStringA(command.c_str(), answer, kMciTextSize, gWindows.createdMainWindow);
    gMci.lastError = int32_t(code);
    GiveStringResult(code == 0 ? std::string(answer) : MciErrorText(code));
    handled = true;
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::Mci, FuncMci},
};

constexpr SystemVariableBinding kVariables[] = {
    {SystemVariableToken::MciError, [] { gResult.resultInt = gMci.lastError; }},
};

}  // namespace

std::span<const FunctionBinding> MciFunctionBindings() { return kFunctions; }
std::span<const SystemVariableBinding> MciSystemVariables() { return kVariables; }

}  // namespace tandel
