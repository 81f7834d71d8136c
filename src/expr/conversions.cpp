// The conversions between the integer, float and text forms of a value.
#include "expr/conversions.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdlib>

#include "expr/expression_settings.h"

namespace tandel {
namespace {

constexpr double kTwoPow63 = 9223372036854775808.0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Writes `digits` right-aligned in a field of NUMWIDTH characters.
void PadInto(std::string& out, std::string_view digits, int32_t numWidth) {
    const size_t width = size_t(std::max(numWidth, 0));
    out.assign(width > digits.size() ? width - digits.size() : 0, ' ');
    out += digits;
}

size_t SkipDigits(std::string_view text, size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

}  // namespace

// Every operator result passes through here. Inside the 32-bit range the direct conversion
// gives the same truncation as the 64-bit one, without its library call.
int32_t IntegerOfDouble(double value) {
    if (value > -2147483649.0 && value < 2147483648.0) return int32_t(value);
    if (!(std::fabs(value) < kTwoPow63)) return 0;
    return int32_t(uint32_t(uint64_t(int64_t(value))));
}

void FormatInteger(int32_t value, std::string& out) { FormatInteger(value, gExpressionSettings, out); }

void FormatFloat(double value, std::string& out) { FormatFloat(value, gExpressionSettings, out); }

// Number texts are made for every value an expression yields, so they avoid the format parser of printf.
void FormatInteger(int32_t value, const ExpressionSettings& settings, std::string& out) {
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    PadInto(out, std::string_view(digits, size_t(end.ptr - digits)), settings.numWidth);
}

void FormatFloat(double value, const ExpressionSettings& settings, std::string& out) {
    const int decimals = std::max(settings.decimals, 0);
    // a sign, the 309 digits of the largest double, the point and the decimals
    const size_t needed = 311 + size_t(decimals);
    char common[384];
    std::string large;
    char* digits = common;
    if (needed > sizeof common) {
        large.resize(needed);
        digits = large.data();
    }
    const std::to_chars_result end =
        std::to_chars(digits, digits + std::max(needed, sizeof common), value, std::chars_format::fixed, decimals);
    PadInto(out, std::string_view(digits, size_t(end.ptr - digits)), settings.numWidth);
}

StringNumbers NumbersOfString(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    unsigned base = 10;
    if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
        base = 16;
        ++at;
    } else if (text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X") {
        base = 16;
        at += 2;
    }
    // Hexadecimal may fill all 32 bits; decimal stops where it leaves the signed range.
    const uint64_t limit = base == 16 ? 0xFFFFFFFFull : 0x80000000ull - (negative ? 0 : 1);
    uint64_t value = 0;
    bool anyDigit = false;
    for (; at < text.size(); ++at) {
        const int digit = HexDigitValue(text[at]);
        if (digit < 0 || unsigned(digit) >= base || value * base + unsigned(digit) > limit) break;
        value = value * base + unsigned(digit);
        anyDigit = true;
    }
    StringNumbers numbers;
    numbers.integer = int32_t(uint32_t(negative ? 0 - value : value));
    numbers.complete = anyDigit && at == text.size();
    if (numbers.complete) numbers.number = numbers.integer;
    return numbers;
}

std::optional<double> ParseDecimalLiteral(std::string_view text) {
    size_t at = SkipDigits(text, 0);
    bool digits = at > 0;
    if (at < text.size() && text[at] == '.') {
        const size_t fraction = at + 1;
        at = SkipDigits(text, fraction);
        digits = digits || at > fraction;
    }
    if (!digits) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        at = SkipDigits(text, exponent);
        if (at == exponent) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    // Literals are parsed each time their line runs: from_chars rounds as strtod does without
    // copying the text or consulting the locale.
    double value = 0.0;
    const std::from_chars_result parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec == std::errc::result_out_of_range) return std::strtod(std::string(text).c_str(), nullptr);
    return value;
}

}  // namespace tandel
