// Calls of program lines from expressions: one-line definition functions and their
// parameters, and procedures used as functions.
#include "expr/definition_calls.h"

#include <string>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "ext/dll_functions.h"
#include "interp/jump_target.h"
#include "interp/procedures.h"
#include "interp/program.h"
#include "interp/registers.h"
#include "interp/statement_tokens.h"

namespace tandel {
namespace {

// The first of the error numbers passed to FailEvaluation: an unusable line index or a line that
// is neither a definition nor a procedure header.
constexpr int32_t kUnknownFunction = 101;
constexpr int32_t kParameterCountRange = 211;
constexpr int32_t kSixteenBitDll = 134;
constexpr size_t kDefinitionTextStart = 7;  // the token and six blanks

// Accepts 0 to kSlots-1; arguments fill slots from 1, so a count of kSlots-1 still fits.
bool ValidSlot(int32_t n) { return n >= 0 && n < TParStack::kSlots; }

// Only '!', '$' and '%' pick a type of their own; '&' and any other byte read as Long.
ValueType TypeOfParameterToken(uint8_t token) {
    switch (token) {
        case '!': return ValueType::Float;
        case '$': return ValueType::String;
        case '%': return ValueType::Int;
        default: return ValueType::Long;
    }
}

// The call's arguments into slots 1..count of `parameters`: all but the last end at ",".
bool EvaluateDefinitionArguments(const TParStack& context, int32_t count, TParStack& parameters) {
    // With a count of 3, slots 1 and 2 end at ',' and slot 3 at ')'; a count of 0 reads nothing,
    // so the line rest keeps the call's arguments untouched.
    for (int32_t slot = 1; slot <= count; ++slot) {
        const bool literal = EvaluateExpression(context, slot < count ? ',' : ')', EvalMode::AnyType);
        // Stops at the first failing argument; later slots keep their defaults.
        if (gResult.failed) return false;
        parameters.strings[slot] = gResult.Text();
        parameters.floats[slot] = gResult.resultFloat;
        parameters.types[slot] = uint8_t(gResult.resultType);
        // A string literal passes the address of its characters, as DLL bindings expect.
        parameters.integers[slot] =
            literal ? int32_t(reinterpret_cast<uintptr_t>(parameters.strings[slot].c_str())) : gResult.resultInt;
    }
    return true;
}

// The line rest is switched three times: saved at the call's arguments, moved into the definition
// line to read the parameter count up to ')', put back to read that many arguments, then set to
// the body. The count must be known before the arguments can be split.
void CallDefinitionFunction(const TParStack& context, std::string_view line) {
    const std::string_view callArguments = gInterpreter.lineRest;
    // std::min keeps a line shorter than seven bytes from a substr past its end, which would
    // throw.
    gInterpreter.lineRest = line.substr(std::min(kDefinitionTextStart, line.size()));
    EvaluateExpression(context, ')', EvalMode::Numeric);
    if (gResult.failed) return;
    const int32_t count = gResult.resultInt;
    if (!ValidSlot(count)) return void(FailEvaluation(kParameterCountRange));
    // After the count's ')', the rest of the definition line is the body.
    const std::string_view body = gInterpreter.lineRest;

    TParStack parameters;
    gInterpreter.lineRest = callArguments;
    if (!EvaluateDefinitionArguments(context, count, parameters)) return;
    if (body.starts_with('*')) return void(FailEvaluation(kSixteenBitDll));
    if (body.starts_with('!')) {
        gInterpreter.lineRest = body.substr(1);
        return CallDllBinding(parameters, count);
    }
    gInterpreter.lineRest = body;
    // The body runs with the new slots as its context, so parameter tokens inside it read this
    // call's arguments; the value stays in the result registers.
    EvaluateExpression(parameters, kToLineEnd, EvalMode::AnyType);
}

}  // namespace

// The stored type of slot n is not used: the token alone decides the result type, while all three
// value forms are copied.
void ReadDefinitionParameter(const TParStack& context, uint8_t token) {
    EvaluateExpression(context, ')', EvalMode::Numeric);
    if (gResult.failed) return;
    const int32_t n = gResult.resultInt;
    if (!ValidSlot(n)) return void(FailEvaluation(kParameterCountRange));
    gResult.resultInt = context.integers[n];
    gResult.resultFloat = context.floats[n];
    gResult.Text() = context.Text(n);
    gResult.resultType = TypeOfParameterToken(token);
}

void CallDefinitionLine(const TParStack& context) {
    const int32_t index = TakeLineIndex();
    // The index comes from the program text: one outside the program is not read.
    if (index < 1 || index > gProgram.LineCount()) return void(FailEvaluation(kUnknownFunction));
    // A buffer handed to ReadLine, declared here so it lives as long as `line` is used by the
    // calls below.
    std::string descrambled;
    const std::string_view line = gProgram.ReadLine(index, descrambled);
    // An empty line gets token 0, which matches neither line kind and fails with error 101.
    const uint8_t token = line.empty() ? 0 : uint8_t(line[0]);
    if (token == TokenByte(StatementToken::DefinitionLine)) return CallDefinitionFunction(context, line);
    if (token == TokenByte(StatementToken::FuncProcHeader)) return CallProcedureAsFunction(index, context);
    FailEvaluation(kUnknownFunction);
}

}  // namespace tandel
