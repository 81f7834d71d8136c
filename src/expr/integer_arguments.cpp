// Reading integer and handle arguments of statements and functions.
#include "expr/integer_arguments.h"

#include "expr/evaluator.h"
#include "expr/operand_scanner.h"
#include "expr/result_registers.h"
#include "interp/registers.h"

namespace tandel {

// The countdown gives ',' to every place but the last, which gets `last`: three places evaluate
// with ',', ',' and `last`. An empty list evaluates nothing and returns true; after a failure the
// places already read keep their new values.
bool ReadIntegers(const TParStack& context, std::initializer_list<int32_t*> places, char last) {
    size_t remaining = places.size();
    for (int32_t* place : places) {
        EvaluateExpression(context, --remaining == 0 ? last : ',', EvalMode::Numeric);
        if (gResult.failed) return false;
        *place = gResult.resultInt;
    }
    return true;
}

// A float is truncated toward zero through the 64-bit cast; every other type gives resultInt as it
// is.
int64_t WholeNumberOfResult() {
    if (gResult.resultType == ValueType::Float) return int64_t(gResult.resultFloat);
    return gResult.resultInt;
}

// A comma position at or past the end of the rest counts as no comma.
bool AnotherArgumentFollows() {
    const std::string_view rest = gInterpreter.lineRest;
    return FindListComma(rest) < rest.size();
}

// The pointer's integer is narrowed to 32 bits; HandleOf widens it back through intptr_t.
int32_t IntegerOf(const void* handle) { return int32_t(reinterpret_cast<intptr_t>(handle)); }

}  // namespace tandel
