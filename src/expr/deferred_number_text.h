// The text form of a number, made only when something reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/expression_settings.h"

namespace tandel {

// Most numbers in an expression are operands of further operators and are never read as
// text, so formatting them at once is wasted. The settings are taken with the number, so a
// later formatting gives the text an immediate one would have given, even when the rest of
// the expression has changed NUMWIDTH or DECIMALS since.
class DeferredNumberText {
public:
    void DeferInteger(int32_t value) {
        form_ = Form::Integer;
        integer_ = value;
        settings_ = gExpressionSettings;
    }
    void DeferFloat(double value) {
        form_ = Form::Float;
        number_ = value;
        settings_ = gExpressionSettings;
    }
    // A number literal's own text, which lies in the line table and never moves while the
    // program runs: copied only when read.
    void DeferLiteral(std::string_view text) {
        form_ = Form::Literal;
        literal_ = text;
    }
    void Drop() { form_ = Form::None; }
    bool Pending() const { return form_ != Form::None; }
    // Formats a pending number into `text` and drops it; leaves `text` alone otherwise.
    void WriteInto(std::string& text);

private:
    enum class Form : uint8_t { None, Integer, Float, Literal };
    Form form_ = Form::None;
    int32_t integer_ = 0;
    double number_ = 0.0;
    std::string_view literal_;
    ExpressionSettings settings_;
};

}  // namespace tandel
