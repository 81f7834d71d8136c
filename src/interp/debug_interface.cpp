// What an external debugger may ask of the running program: the line, variable values, and
// the switch of line tracing. The runtime executable exports these answers.
#include "interp/debug_interface.h"

#include <windows.h>

#include <charconv>

#include "expr/array_statements.h"
#include "expr/result_registers.h"
#include "expr/variable_tables.h"
#include "interp/registers.h"

namespace tandel {
namespace {

// Static initialisation runs on the process's main thread, the interpreter's.
const DWORD kInterpreterThread = GetCurrentThreadId();

std::string ShortestFloatText(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The value's text, or false when the scalar does not exist.
bool ScalarText(const std::string& name, std::string& text) {
    int32_t index = 0;
    switch (name.back()) {
        case '%':
            if ((index = gVariables.ints.Find(name))) text = std::to_string(gVariables.ints[index].value);
            break;
        case '&':
            if ((index = gVariables.longs.Find(name))) text = std::to_string(gVariables.longs[index].value);
            break;
        case '!':
            if ((index = gVariables.floats.Find(name))) text = ShortestFloatText(gVariables.floats[index].value);
            break;
        case '$':
            if ((index = gVariables.strings.Find(name))) text = gVariables.strings[index].value;
            break;
        default: break;
    }
    return index != 0;
}

}  // namespace

bool DebuggerMayAsk() { return gInterpreter.debugMode > 0; }

bool OnInterpreterThread() { return GetCurrentThreadId() == kInterpreterThread; }

std::string VariableReport(std::string_view names) {
    const std::string_view statementRest = gInterpreter.lineRest;
    const bool statementFailed = gResult.failed;
    gInterpreter.lineRest = names;
    std::string report, name, value;
    bool isArray = false;
    while (!gInterpreter.lineRest.empty() && ReadResetName(name, isArray)) {
        if (!isArray && ScalarText(name, value)) report += name + " = " + value + "\r";
    }
    gInterpreter.lineRest = statementRest;
    gResult.failed = statementFailed;
    return report;
}

int32_t SwitchDebugMode(int32_t mode) {
    const int32_t previous = gInterpreter.debugMode;
    if (previous > 0) gInterpreter.debugMode = mode;
    gInterpreter.trace = gInterpreter.debugMode == 2;
    return previous;
}

}  // namespace tandel
