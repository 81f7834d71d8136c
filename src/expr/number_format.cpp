// The FORMAT function's two languages: a printf-like placeholder and a picture of digits.
#include "expr/number_format.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tandel {
namespace {

// Width digits are clamped as they are read, so a long run of digits cannot overflow the int.
constexpr int kWidestField = 1024;   // wider fields are cut to this
// Also caps the minimum digit count that 'd', 'u' and 'x' fill with zeros.
constexpr int kMostDigits = 40;      // precisions above are cut to this
constexpr int kDefaultFixedDecimals = 2;
// Used by 'e' and 'g' without a precision, and by FormatPicture for an empty picture.
constexpr int kDefaultSignificantDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithDecimalSeparator(std::string text, char decimal) {
    // Every '.' that the C formatting wrote is replaced by the user's decimal character.
    std::replace(text.begin(), text.end(), '.', decimal);
    return text;
}

// Groups the digits of a whole-number text by threes.
std::string Grouped(const std::string& digits, char thousands) {
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit whose remaining count is a multiple of three:
        // "1234567" with ',' becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += thousands;
        grouped += digits[i];
    }
    return grouped;
}

// "1.5E+3" becomes "1.5E+003": a sign and at least three exponent digits.
std::string WithLongExponent(const std::string& text) {
    const size_t e = text.find('E');
    if (e == std::string::npos) return text;
    std::string digits = text.substr(e + 1);
    // A missing sign is taken as '+' and the digits are left-padded, so "1E5" becomes "1E+005".
    const char sign = !digits.empty() && (digits[0] == '-' || digits[0] == '+') ? digits[0] : '+';
    if (!digits.empty() && !IsDigit(digits[0])) digits.erase(0, 1);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return text.substr(0, e + 1) + sign + digits;
}

std::string Printed(const char* pattern, int precision, double value) {
    char text[512];
    // The precision comes before the value, matching the "*" in the "%.*f", "%.*E" and "%.*G"
    // patterns passed in.
    std::snprintf(text, sizeof text, pattern, precision, value);
    return text;
}

std::string ZeroFilled(std::string digits, int minimum) {
    if (int(digits.size()) < minimum) digits.insert(0, size_t(minimum) - digits.size(), '0');
    return digits;
}

std::string SignedDecimal(int32_t value, int minimum) {
    // Widened to 64 bits so that the lowest int32 value can be negated. Zeros go between the sign
    // and the digits: -5 with minimum 3 gives "-005".
    const int64_t wide = value;
    std::string digits = ZeroFilled(std::to_string(wide < 0 ? -wide : wide), minimum);
    return value < 0 ? "-" + digits : digits;
}

std::string Hexadecimal(uint32_t value, int minimum) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return ZeroFilled(text, minimum);
}

struct Placeholder {
    bool leftAligned = false;
    int width = 0;
    std::optional<int> precision;
    char type = 0;  // lower case
};

std::optional<std::string> Converted(const Placeholder& field, const FormatValue& value,
                                     const NumberSeparators& separators) {
    // A missing precision becomes -1. ZeroFilled treats that as no minimum, and the float cases as
    // "use the default".
    const int precision = std::min(field.precision.value_or(-1), kMostDigits);
    switch (field.type) {
        case 'd': return SignedDecimal(value.integer, precision);
        case 'u': return ZeroFilled(std::to_string(uint32_t(value.integer)), precision);
        case 'x': return Hexadecimal(uint32_t(value.integer), precision);
        // A pointer always shows 8 hex digits, whatever precision was written.
        case 'p': return Hexadecimal(uint32_t(value.integer), 8);
        case 'f':
        case 'n': {
            const int decimals = precision >= 0 ? precision : kDefaultFixedDecimals;
            const std::string text = Printed("%.*f", decimals, value.number);
            // For 'n', 1234567.891 at precision 2, with thousands '.' and decimal ',', is split
            // from "1234567.89" into "1.234.567" and ",89". Precision 0 prints no point, so point
            // equals the size and no fraction is added.
            const size_t start = text[0] == '-' ? 1 : 0;
            const size_t point = std::min(text.find('.'), text.size());
            std::string whole = text.substr(start, point - start);
            if (field.type == 'n') whole = Grouped(whole, separators.thousands);
            const std::string fraction = point < text.size() ? separators.decimal + text.substr(point + 1) : "";
            return text.substr(0, start) + whole + fraction;
        }
        case 'e': {
            // For 'e', the precision counts significant digits, so one fewer goes after the point:
            // precision 3 prints 12345 as "1.23E+004".
            const int digits = std::max(precision >= 0 ? precision : kDefaultSignificantDigits, 1);
            return WithDecimalSeparator(WithLongExponent(Printed("%.*E", digits - 1, value.number)),
                                        separators.decimal);
        }
        case 'g': {
            const int digits = std::max(precision >= 0 ? precision : kDefaultSignificantDigits, 1);
            // %G already counts significant digits, so the precision is passed through unchanged.
            return WithDecimalSeparator(WithLongExponent(Printed("%.*G", digits, value.number)), separators.decimal);
        }
        case 'm':
            // Without a currency callback, 'm' fails and so does the whole format.
            if (!separators.currency) return std::nullopt;
            return separators.currency(value.number, precision);
        default: return std::nullopt;
    }
}

// Reads "[-][width][.precision]type" after a '%'.
std::optional<Placeholder> ReadPlaceholder(std::string_view format, size_t& at) {
    Placeholder field;
    if (at < format.size() && format[at] == '-') {
        field.leftAligned = true;
        ++at;
    }
    const auto number = [&] {
        int value = 0;
        while (at < format.size() && IsDigit(format[at])) value = std::min(value * 10 + (format[at++] - '0'), kWidestField);
        return value;
    };
    field.width = number();
    if (at < format.size() && format[at] == '.') {
        ++at;
        field.precision = number();
    }
    // A format that ends after the width or precision has no type, so the placeholder fails.
    if (at >= format.size()) return std::nullopt;
    const char type = char(std::tolower(uint8_t(format[at++])));
    // Any letter outside this set makes FormatPlaceholder give no result at all.
    if (std::string_view("duxpfnegm").find(type) == std::string_view::npos) return std::nullopt;
    field.type = type;
    return field;
}

// --- pictures ------------------------------------------------------------------------------

std::vector<std::string_view> PictureSections(std::string_view picture) {
    // At most three sections are split off at ';' outside quotes; further semicolons stay in the
    // third. "1;2;3;4" gives "1", "2" and "3;4".
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(picture.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(picture.substr(start));
    return sections;
}

struct PictureLayout {
    int integerZeros = 0;      // '0's from the first one before the point
    int fractionPlaces = 0;    // '0' and '#' after the point
    int fractionZeros = 0;     // up to the last '0' after the point
    // Set by any ',' before the point. Written applies it to the whole integer part, wherever the
    // comma stands.
    bool grouped = false;
    bool scientific = false;
    // Counts the '0's after "E+" or "E-", the minimum number of exponent digits.
    int exponentDigits = 0;
};

bool IsExponentStart(std::string_view section, size_t i) {
    // An 'E' counts only when a sign follows. A lone 'E' is copied as a literal character.
    return (section[i] == 'E' || section[i] == 'e') && i + 1 < section.size() &&
           (section[i + 1] == '+' || section[i + 1] == '-');
}

// With "#0#.0#0#", integerZeros is 2 (counting starts at the first '0'), fractionPlaces 4 and
// fractionZeros 3. The scan stops at the exponent.
PictureLayout LayoutOf(std::string_view section) {
    PictureLayout layout;
    bool afterPoint = false;
    bool seenZero = false;
    char quote = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (IsExponentStart(section, i)) {
            layout.scientific = true;
            for (i += 2; i < section.size() && section[i] == '0'; ++i) ++layout.exponentDigits;
            break;
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            layout.grouped = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++layout.fractionPlaces;
                if (c == '0') layout.fractionZeros = layout.fractionPlaces;
            } else {
                seenZero = seenZero || c == '0';
                if (seenZero) ++layout.integerZeros;
            }
        }
    }
    return layout;
}

struct PictureDigits {
    std::string integer;
    std::string fraction;
    int exponent = 0;
};

PictureDigits DigitsFor(double magnitude, const PictureLayout& layout) {
    PictureDigits digits;
    if (layout.scientific && magnitude != 0) {
        // 12345 gets exponent 4 and mantissa 1.2345, which prints as "1.23" with two places.
        digits.exponent = int(std::floor(std::log10(magnitude)));
        magnitude /= std::pow(10.0, digits.exponent);
    }
    std::string text = Printed("%.*f", layout.fractionPlaces, magnitude);
    // For 9.996 with two places the mantissa prints as "10.00". The exponent is raised and the
    // mantissa reprinted as "1.00".
    if (layout.scientific && text[0] == '1' && text.size() > 1 && text[1] == '0') {
        // rounding carried the mantissa to 10
        ++digits.exponent;
        text = Printed("%.*f", layout.fractionPlaces, magnitude / 10);
    }
    const size_t point = text.find('.');
    digits.integer = text.substr(0, point);
    digits.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Trailing zeros beyond fractionZeros are dropped: "#.0#" turns 1.50 into "1.5" but keeps 1.25
    // whole.
    while (int(digits.fraction.size()) > layout.fractionZeros && !digits.fraction.empty() && digits.fraction.back() == '0')
        digits.fraction.pop_back();
    // Without a '0' before the point, a zero integer part vanishes: 0.5 with "#.##" writes ".5".
    if (digits.integer == "0" && layout.integerZeros == 0) digits.integer.clear();
    digits.integer = ZeroFilled(digits.integer, layout.integerZeros);
    return digits;
}

// The whole integer part is written at the first digit placeholder or point, so further integer
// placeholders add nothing. Each fraction placeholder takes one remaining digit, and quoted text
// is copied without its quotes.
std::string Written(std::string_view section, const PictureLayout& layout, const PictureDigits& digits,
                    const NumberSeparators& separators) {
    std::string out;
    bool integerWritten = false;
    bool afterPoint = false;
    size_t fractionAt = 0;
    char quote = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                out += c;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (IsExponentStart(section, i)) {
            out += c;
            const bool negative = digits.exponent < 0;
            // A negative exponent always gets '-'; a positive one gets '+' only when the picture
            // wrote "E+".
            if (negative || section[i + 1] == '+') out += negative ? '-' : '+';
            out += ZeroFilled(std::to_string(std::abs(digits.exponent)), layout.exponentDigits);
            for (i += 2; i < section.size() && section[i] == '0'; ++i) {
            }
            // Steps back one, because the loop's own increment follows.
            --i;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            if (!integerWritten) {
                out += layout.grouped ? Grouped(digits.integer, separators.thousands) : digits.integer;
                integerWritten = true;
            }
            // The separator appears only when fraction digits remain, so 2.0 with "0.##" writes
            // "2".
            if (!digits.fraction.empty()) out += separators.decimal;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                if (fractionAt < digits.fraction.size()) out += digits.fraction[fractionAt++];
            } else if (!integerWritten) {
                out += layout.grouped ? Grouped(digits.integer, separators.thousands) : digits.integer;
                integerWritten = true;
            }
        } else if (c == ',' && !afterPoint) {
            // switches grouping on; writes nothing itself
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

NumberSeparators UserNumberSeparators() {
    NumberSeparators separators;
    char text[8] = "";
    // GetLocaleInfoA counts the terminator, so a result above 1 means a non-empty string. Only its
    // first character is kept.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text) > 1) separators.decimal = text[0];
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, text, sizeof text) > 1) separators.thousands = text[0];
    separators.currency = [](double amount, int decimals) {
        char digits[512];
        // Without a precision the amount is printed with 10 decimals, and GetCurrencyFormatA then
        // rounds it to the locale's currency digits.
        std::snprintf(digits, sizeof digits, "%.*f", decimals >= 0 ? decimals : 10, amount);
        CURRENCYFMTA format{};
        char decimal[8] = ".";
        char thousands[8] = ",";
        char symbol[16] = "";
        char number[32] = "";
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONDECIMALSEP, decimal, sizeof decimal);
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHOUSANDSEP, thousands, sizeof thousands);
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, symbol, sizeof symbol);
        format.NumDigits = decimals >= 0 ? UINT(decimals)
                                         : (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ICURRDIGITS, number, sizeof number)
                                                ? UINT(std::atoi(number)) : 2u);
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ILZERO, number, sizeof number);
        format.LeadingZero = UINT(std::atoi(number));
        // Grouping is fixed at threes; the remaining fields come from the user's monetary
        // settings. If formatting fails, the plain digits are returned.
        format.Grouping = 3;
        format.lpDecimalSep = decimal;
        format.lpThousandSep = thousands;
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_INEGCURR, number, sizeof number);
        format.NegativeOrder = UINT(std::atoi(number));
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ICURRENCY, number, sizeof number);
        format.PositiveOrder = UINT(std::atoi(number));
        format.lpCurrencySymbol = symbol;
        char result[600] = "";
        return GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, digits, &format, result, sizeof result) > 0
                   ? std::string(result) : std::string(digits);
    };
    return separators;
}

std::optional<std::string> FormatPlaceholder(std::string_view format, const FormatValue& value,
                                             const NumberSeparators& separators) {
    std::string out;
    bool placed = false;
    for (size_t at = 0; at < format.size();) {
        if (format[at] != '%') {
            out += format[at++];
            continue;
        }
        ++at;
        // "%%" writes one '%'. A format without any placeholder comes back with only that change.
        if (at < format.size() && format[at] == '%') {
            out += '%';
            ++at;
            continue;
        }
        const std::optional<Placeholder> field = ReadPlaceholder(format, at);
        // A second placeholder fails the whole format, since there is only one value to place.
        if (!field || placed) return std::nullopt;
        const std::optional<std::string> text = Converted(*field, value, separators);
        if (!text) return std::nullopt;
        // Padding is spaces: width 8 turns "3.14" into "    3.14", or "3.14    " with '-'.
        const size_t padding = size_t(std::max(field->width - int(text->size()), 0));
        out += field->leftAligned ? *text + std::string(padding, ' ') : std::string(padding, ' ') + *text;
        placed = true;
    }
    return out;
}

std::string FormatPicture(std::string_view picture, double value, const NumberSeparators& separators) {
    if (picture.empty()) {
        return WithDecimalSeparator(WithLongExponent(Printed("%.*G", kDefaultSignificantDigits, value)),
                                    separators.decimal);
    }
    const std::vector<std::string_view> sections = PictureSections(picture);
    std::string_view section = sections[0];
    bool ownSign = true;
    // A negative value takes the second section when it is non-empty, and that section then
    // supplies its own sign. Zero takes the third.
    if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
        section = sections[1];
        ownSign = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].empty()) {
        section = sections[2];
    }
    const PictureLayout layout = LayoutOf(section);
    const std::string text = Written(section, layout, DigitsFor(std::fabs(value), layout), separators);
    // '-' is added only when a non-zero digit appears, so -0.001 with "0.00" writes "0.00", not
    // "-0.00".
    const bool showsDigits = text.find_first_of("123456789") != std::string::npos;
    return value < 0 && ownSign && showsDigits ? "-" + text : text;
}

}  // namespace tandel
