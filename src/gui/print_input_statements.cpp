// PRINT and INPUT: the console and the text files of the file slots.
#include "gui/print_input_statements.h"

#include <string>
#include <string_view>

#include "expr/evaluator.h"
#include "expr/input_storing.h"
#include "expr/name_case.h"
#include "expr/print_items.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "graphics/drawing_contexts.h"
#include "gui/console_input.h"
#include "gui/console_output.h"
#include "interp/registers.h"
#include "system/file_arguments.h"

namespace tandel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string_view& LineRest() { return gInterpreter.lineRest; }

// A leading '#' names a file slot instead of the console.
bool NamesFile() { return !LineRest().empty() && LineRest().front() == '#'; }

std::string ItemText() { return PrintItemText(gResult, gSettings.strWidth, gExpressionSettings); }

// #n [, or ; item ...]: each item goes to the file at once, so nothing waits in a buffer.
void PrintToFile(TParStack& context) {
    BeginFileOperation();
    gResult.argsExhausted = false;
    FileSlot* slot = ReadFileSlot(context, kPrintMode);
    if (!slot) return;
    if (gResult.argsExhausted) return WriteText(*slot, kLineEnd);
    do {
        EvaluateExpression(context, kPrintMode, EvalMode::AnyType);
        if (gResult.failed) return;
        WriteText(*slot, ItemText());
    } while (!gResult.argsExhausted);
}

// #n, target: the next line of the file, or an empty one at its end (the I/O result tells).
void InputFromFile(TParStack& context) {
    BeginFileOperation();
    FileSlot* slot = ReadFileSlot(context, kPrintMode);
    if (!slot) return;
    std::string target(TrimBlanks(LineRest()));
    LineRest() = {};
    UpperVarName(target);
    StoreInputLine(context, target, ReadTextLine(*slot).value_or(std::string()));
}

// Token 162: [#file,] item {, or ; item} [, or ;]. Each item is written before the next one is
// evaluated, so a function in the list can move the cursor between them.
void StmtPrint(TParStack& context) {
    if (NamesFile()) return PrintToFile(context);
    if (RefuseWhilePrinting("PRINT")) return;
    if (!ArgumentPresent(LineRest())) return WriteStandardOutput(kLineEnd);
    gResult.argsExhausted = false;
    do {
        EvaluateExpression(context, kPrintMode, EvalMode::AnyType);
        if (gResult.failed) return;
        WriteStandardOutput(ItemText());
    } while (!gResult.argsExhausted);
}

// Token 205: [#file,] target. The typed line is stored, then the console moves to a new line.
void StmtInput(TParStack& context) {
    if (NamesFile()) return InputFromFile(context);
    if (RefuseWhilePrinting("INPUT")) return;
    std::string target(TrimBlanks(LineRest()));
    LineRest() = {};
    UpperVarName(target);
    const std::string line = ReadConsoleLine();
    StoreInputLine(context, target, line);
    WriteStandardOutput(kLineEnd);
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::Print, StmtPrint},
    {StatementToken::Input, StmtInput},
};

}  // namespace

std::span<const StatementBinding> PrintInputStatementBindings() { return kBindings; }

}  // namespace tandel
