// PRINT and INPUT: the statements of the program's standard text files.
#include "gui/print_input_statements.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/input_storing.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "gui/console_input.h"
#include "gui/console_output.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kFileNumberOutOfRange = 210;
constexpr int32_t kFirstFileNumber = 1;
constexpr int32_t kLastFileNumber = 99;
constexpr std::string_view kLineEnd = "\r\n";

std::string_view& LineRest() { return gInterpreter.lineRest; }

enum class Channel { Console, File, Failed };

// A leading '#' names a file by number (1..99, error 210 otherwise) instead of the console.
Channel ReadChannel(const TParStack& context) {
    std::string_view& rest = LineRest();
    if (rest.empty() || rest.front() != '#') return Channel::Console;
    rest.remove_prefix(1);
    EvaluateExpression(context, kPrintMode, EvalMode::Numeric);
    if (gResult.failed) return Channel::Failed;
    if (gResult.resultInt < kFirstFileNumber || gResult.resultInt > kLastFileNumber) {
        RaiseError(kFileNumberOutOfRange);
        return Channel::Failed;
    }
    return Channel::File;
}

// Strings right-aligned in STRWIDTH; numbers from their value, since a literal keeps the
// text it was written with.
std::string ValueText() {
    std::string text;
    switch (gResult.resultType) {
        case ValueType::String: {
            const size_t width = size_t(std::max(gSettings.strWidth, 0));
            if (width > gResult.resultStr.size()) text.assign(width - gResult.resultStr.size(), ' ');
            return text + gResult.resultStr;
        }
        case ValueType::Int:
        case ValueType::Long: FormatInteger(gResult.resultInt, text); return text;
        case ValueType::Float: FormatFloat(gResult.resultFloat, text); return text;
        default: return gResult.resultStr;
    }
}

// The item just evaluated as written, then what its separator adds.
std::string ItemText() {
    std::string text = ValueText();
    switch (gResult.lastDelimiter) {
        case ',': text += ' '; break;
        case ';': break;
        default: text += kLineEnd;
    }
    return text;
}

// Token 162: [#file,] item {, or ; item} [, or ;]. Each item is written before the next one is
// evaluated, so a function in the list can move the cursor between them.
void StmtPrint(TParStack& context) {
    if (!ArgumentPresent(LineRest())) return WriteStandardOutput(kLineEnd);
    // No file is open without the file statements, so a valid file number takes no output.
    if (ReadChannel(context) != Channel::Console) return;
    gResult.argsExhausted = false;
    do {
        EvaluateExpression(context, kPrintMode, EvalMode::AnyType);
        if (gResult.failed) return;
        WriteStandardOutput(ItemText());
    } while (!gResult.argsExhausted);
}

// Token 205: [#file,] target. The typed line is stored, then the console moves to a new line.
void StmtInput(TParStack& context) {
    // As with PRINT: without an open file there is no line to read.
    if (ReadChannel(context) != Channel::Console) return;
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
