// Reading the arguments of built-in functions one by one.
#include "expr/function_arguments.h"

#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "interp/registers.h"

namespace tandel {

// Chooses the delimiter by looking ahead: with a rest of "a, b)" AnotherArgumentFollows finds the
// comma and the evaluation stops at ','; with "b)" it finds none and the evaluation runs to ')'.
bool ReadArgument(const TParStack& context, EvalMode mode) {
    EvaluateExpression(context, AnotherArgumentFollows() ? ',' : ')', mode);
    return !gResult.failed;
}

// Only asks whether the line rest still holds any character other than a blank; an empty or
// all-blank rest gives false.
bool ArgumentFollows() {
    return gInterpreter.lineRest.find_first_not_of(' ') != std::string::npos;
}

// On failure the output parameter is left as it was, here and in ReadInteger and ReadNumber.
bool ReadText(const TParStack& context, std::string& text) {
    if (!ReadArgument(context, EvalMode::StringExpected)) return false;
    text = gResult.Text();
    return true;
}

bool ReadInteger(const TParStack& context, int32_t& value) {
    if (!ReadArgument(context, EvalMode::AnyType)) return false;
    value = gResult.resultInt;
    return true;
}

bool ReadNumber(const TParStack& context, double& value) {
    if (!ReadArgument(context, EvalMode::AnyType)) return false;
    value = gResult.resultFloat;
    return true;
}

void GiveFloatResult(double value) {
    gResult.resultFloat = value;
    gResult.resultInt = IntegerOfDouble(value);
    gResult.resultType = ValueType::Float;
    FormatFloat(value, gResult.Text());
}

// resultFloat is not set here: DispatchFunction copies resultInt into it once the handler returns,
// since the type is Long.
void GiveLongResult(int32_t value) {
    gResult.resultInt = value;
    gResult.resultType = ValueType::Long;
    FormatInteger(value, gResult.Text());
}

void GiveStringResult(std::string text) {
    gResult.Text() = std::move(text);
    gResult.resultType = ValueType::String;
}

}  // namespace tandel
