// The reader of operands that begin with a type character.
#include "expr/system_variables.h"

#include <optional>
#include <string>
#include <string_view>

#include "expr/conversions.h"
#include "expr/result_registers.h"

namespace tandel {
namespace {

constexpr int32_t kUnknownSystemVariable = 100;

// Octal and binary digits, upper-cased byte by byte: blanks before the first digit are
// skipped, a '-' before it negates, a '-' after a digit ends the reading.
std::optional<int32_t> ReadInBase(std::string_view digits, uint32_t base) {
    uint32_t value = 0;
    bool negative = false;
    bool anyDigit = false;
    for (char c : digits) {
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        if (c == ' ' && !anyDigit) continue;
        if (c == '-') {
            if (anyDigit) break;
            negative = true;
            continue;
        }
        const uint32_t digit = uint32_t(uint8_t(c) - '0');
        if (digit >= base) return std::nullopt;
        value = value * base + digit;
        anyDigit = true;
    }
    return int32_t(negative ? 0 - value : value);
}

std::optional<int32_t> ReadNumberLiteral(std::string_view operand) {
    switch (operand[0]) {
        case '$': {
            const StringNumbers numbers = NumbersOfString(operand);
            if (!numbers.complete) return std::nullopt;
            return numbers.integer;
        }
        case '&': return ReadInBase(operand.substr(1), 8);
        case '%': return ReadInBase(operand.substr(1), 2);
        default: return std::nullopt;
    }
}

}  // namespace

bool ReadSystemVariable() {
    gResult.resultInt = 0;
    gResult.resultFloat = 0.0;
    const std::optional<int32_t> literal = ReadNumberLiteral(gResult.resultStr);
    if (!literal) return FailEvaluation(kUnknownSystemVariable);
    gResult.resultInt = *literal;
    gResult.resultFloat = *literal;
    gResult.resultStr = std::to_string(*literal);
    gResult.resultType = ValueType::Long;
    return true;
}

}  // namespace tandel
