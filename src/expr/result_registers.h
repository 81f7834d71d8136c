// The result registers: every value of the language travels through this one set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/deferred_number_text.h"
#include "expr/value_types.h"

namespace tandel {

// Each value carries all three forms at once; resultType says which one is real.
struct ResultRegisters {
    int32_t resultInt = 0;
    double resultFloat = 0.0;
    std::string resultStr;
    ValueType resultType = ValueType::None;
    char resultAreaKind = ' ';
    int32_t resultAreaSize = 0;
    int32_t resultAreaStruct = 0;  // not reset by an evaluation
    char lastDelimiter = ' ';
    bool argsExhausted = false;    // not reset: the print statements read it between items
    std::string lastOperandText;   // not reset: appended to errors 215 and 216
    // Set when an error ended the last evaluation; the registers then hold no valid value.
    // Handlers test it after each argument and stop.
    bool failed = false;
    // While it is pending, resultStr is out of date. Only the evaluator defers a text, and
    // it writes it before it returns, so nobody outside the evaluator sees the difference.
    DeferredNumberText deferredText;

    void WriteDeferredText() { deferredText.WriteInto(resultStr); }

    // The reset at the start of every evaluation.
    void Reset() {
        resultInt = 0;
        resultFloat = 0.0;
        resultStr.clear();
        deferredText.Drop();
        resultType = ValueType::None;
        resultAreaKind = ' ';
        resultAreaSize = 0;
        lastDelimiter = ' ';
    }
};

extern ResultRegisters gResult;

// Raises an error that ends the running evaluation (gResult.failed); returns false for the
// callers that pass the failure up.
bool FailEvaluation(int32_t number, std::string_view argument = {});

}  // namespace tandel
