// The result registers: every value of the language travels through this one set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/deferred_number_text.h"
#include "expr/value_types.h"

namespace tandel {

// Each value carries all three forms at once; resultType says which one is real.
class ResultRegisters {
public:
    int32_t resultInt = 0;
    double resultFloat = 0.0;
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
    // While it is pending, the stored text is out of date: Text() formats it on the first
    // read. Most numbers are stored or compared and never read as text, and the next
    // evaluation drops what nobody read.
    mutable DeferredNumberText deferredText;

    // The text form. A pending number's text is formatted with the settings of the moment it
    // was made, so reading later gives what an immediate text would have been.
    std::string& Text() {
        if (deferredText.Pending()) deferredText.WriteInto(text_);
        return text_;
    }
    const std::string& Text() const {
        if (deferredText.Pending()) deferredText.WriteInto(text_);
        return text_;
    }

    // The reset at the start of every evaluation.
    void Reset() {
        resultInt = 0;
        resultFloat = 0.0;
        text_.clear();
        deferredText.Drop();
        resultType = ValueType::None;
        resultAreaKind = ' ';
        resultAreaSize = 0;
        lastDelimiter = ' ';
    }

private:
    mutable std::string text_;
};

extern ResultRegisters gResult;

// Raises an error that ends the running evaluation (gResult.failed); returns false for the
// callers that pass the failure up.
bool FailEvaluation(int32_t number, std::string_view argument = {});

}  // namespace tandel
