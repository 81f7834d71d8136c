// The conversions between the integer, float and text forms of a value.
#include "expr/conversions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <charconv>
#include <cstdlib>

#include "expr/expression_settings.h"

namespace tandel {
namespace {

constexpr uint64_t kMantissaBits = 0x000FFFFFFFFFFFFFull;
constexpr uint64_t kHiddenBit = 0x0010000000000000ull;
constexpr int kMantissaWidth = 52;
constexpr int kExponentBias = 1023;

// The parts of a finite double: value = (negative ? -1 : 1) * mantissa * 2^(exponent - 52).
struct DoubleParts {
    bool negative;
    int exponent;  // unbiased; below -1022 for zero and subnormals
    uint64_t mantissa;
};

DoubleParts PartsOf(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = int((bits >> kMantissaWidth) & 0x7FF);
    const uint64_t mantissa = (bits & kMantissaBits) | (biased == 0 ? 0 : kHiddenBit);
    return {bits >> 63 != 0, biased - kExponentBias, mantissa};
}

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

constexpr int kMostExactDecimals = 9;
constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr uint64_t kPowersOfFive[] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125};

// Most numbers an expression yields are whole or have a short binary fraction (halves,
// quarters, ...). Such a number below 2^32 whose fraction has no more binary digits than
// `decimals` has a finite decimal text that needs no rounding: it is written here with
// integer arithmetic, as the library's conversion would write it. Returns its length, or 0
// for every other number, which the library then converts.
size_t WriteExactFixed(double value, int decimals, char* out) {
    if (decimals > kMostExactDecimals) return 0;
    const DoubleParts parts = PartsOf(value);
    uint64_t whole = 0;
    uint64_t fraction = 0;  // in units of 10^-decimals
    if (parts.mantissa != 0) {
        if (parts.exponent >= 32 || parts.exponent < -kMantissaWidth) return 0;
        const int scale = kMantissaWidth - parts.exponent;  // value = mantissa / 2^scale
        if (scale <= 0) {
            whole = parts.mantissa << -scale;
        } else {
            const int trailingZeros = std::min(std::countr_zero(parts.mantissa), scale);
            const uint64_t mantissa = parts.mantissa >> trailingZeros;
            const int fractionBits = scale - trailingZeros;
            if (fractionBits > decimals) return 0;
            whole = mantissa >> fractionBits;
            const uint64_t binaryFraction = mantissa & ((uint64_t(1) << fractionBits) - 1);
            fraction = binaryFraction * kPowersOfFive[fractionBits] * kPowersOfTen[decimals - fractionBits];
        }
    }
    char* at = out;
    if (parts.negative) *at++ = '-';
    at = std::to_chars(at, out + 16, uint32_t(whole)).ptr;
    if (decimals == 0) return size_t(at - out);
    *at++ = '.';
    for (int digit = decimals - 1; digit >= 0; --digit) {
        at[digit] = char('0' + fraction % 10);
        fraction /= 10;
    }
    return size_t(at + decimals - out);
}

size_t SkipDigits(std::string_view text, size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

}  // namespace

// Every operator result passes through here. The truncation is done on the bits: the
// floating-point unit's conversion must switch its rounding mode twice, which costs far more,
// most of all where the 32-bit code runs under an emulator.
int32_t IntegerOfDouble(double value) {
    const DoubleParts parts = PartsOf(value);
    // Below 1, and from 2^63 on (infinities and NaN included), the integer is 0.
    if (parts.exponent < 0 || parts.exponent > 62) return 0;
    const uint64_t magnitude = parts.exponent >= kMantissaWidth ? parts.mantissa << (parts.exponent - kMantissaWidth)
                                                                : parts.mantissa >> (kMantissaWidth - parts.exponent);
    const uint32_t low = uint32_t(magnitude);
    return int32_t(parts.negative ? 0u - low : low);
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
    char exact[32];
    if (const size_t length = WriteExactFixed(value, decimals, exact)) {
        PadInto(out, std::string_view(exact, length), settings.numWidth);
        return;
    }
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
