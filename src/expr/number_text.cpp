// Numbers read from the front of a text and written in other bases.
#include "expr/number_text.h"

#include <charconv>

namespace tandel {
namespace {

bool IsBlank(char c) { return uint8_t(c) <= ' '; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

// Digits up to the first that does not belong to the base; all 32 bits may be filled.
TextNumber ReadBasedDigits(std::string_view digits, unsigned base) {
    uint32_t value = 0;
    for (char c : digits) {
        const int digit = DigitValue(c);
        if (digit < 0 || unsigned(digit) >= base) break;
        value = value * base + unsigned(digit);
    }
    return {int32_t(value), double(int32_t(value))};
}

// A sign and decimal digits, stopping before the digit that would leave the signed range.
int32_t ReadLeadingInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const int64_t limit = negative ? 0x80000000LL : 0x7FFFFFFFLL;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value * 10 + (c - '0') > limit) break;
        value = value * 10 + (c - '0');
    }
    return int32_t(negative ? -value : value);
}

double ReadLeadingDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan", which no program writes as a number.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return 0.0;
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return negative ? -value : value;
}

}  // namespace

TextNumber ReadLeadingNumber(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return {};
    switch (text.front()) {
        case '$': return ReadBasedDigits(text.substr(1), 16);
        case '&': return ReadBasedDigits(text.substr(1), 8);
        case '%': return ReadBasedDigits(text.substr(1), 2);
        default: return {ReadLeadingInteger(text), ReadLeadingDecimal(text)};
    }
}

std::string DigitsInBase(uint32_t value, unsigned base) {
    char digits[33];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value, int(base));
    std::string text(digits, end.ptr);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return text;
}

}  // namespace tandel
