// The conversions between the integer, float and text forms of a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "expr/expression_settings.h"

namespace tandel {

// Truncates toward zero to 64 bits and keeps the low 32; magnitudes beyond 2^63 - 1 give 0.
int32_t IntegerOfDouble(double value);

// Decimal, right-aligned in NUMWIDTH characters.
void FormatInteger(int32_t value, std::string& out);
// Fixed-point with DECIMALS digits, right-aligned in NUMWIDTH characters.
void FormatFloat(double value, std::string& out);
// The same with the NUMWIDTH and DECIMALS of `settings` instead of the current ones.
void FormatInteger(int32_t value, const ExpressionSettings& settings, std::string& out);
void FormatFloat(double value, const ExpressionSettings& settings, std::string& out);

struct StringNumbers {
    int32_t integer = 0;
    double number = 0.0;
    bool complete = false;  // the whole text was one integer
};

// Reads a text as an integer: leading blanks, a sign, decimal digits or hexadecimal after
// '$', 'x', 'X' or "0x". An incomplete text keeps the value of the digits before the bad
// character and the float form 0; a complete one has the same number as its float form.
StringNumbers NumbersOfString(std::string_view text);

// A numeric literal in decimal text (digits, a point, an exponent); nothing when invalid.
std::optional<double> ParseDecimalLiteral(std::string_view text);

}  // namespace tandel
