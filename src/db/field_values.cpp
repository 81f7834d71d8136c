// What PUT stores for a value by field type: logical letters, formatted numbers, checked dates.
#include "db/field_values.h"
#include "expr/name_case.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tandel {

namespace {

// Gregorian rule plus a rule that years divisible by 4000 are not leap years: 2000 is a leap year,
// 1900 is not. Within the 1600-3999 range that ValidTableDate accepts, the 4000 rule never
// applies.
bool LeapYear(int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) && year % 4000 != 0;
}

std::optional<std::string> LogicalValue(std::string_view value) {
    // Empty text or a lone blank stores one blank. Text like " T" compares greater and is refused
    // below, because its first character is a blank.
    if (!(value > std::string_view(" "))) return std::string(" ");
    // The first letter decides: "yes" stores T, "No" stores F, and any other first letter is
    // refused.
    if (std::string_view("TtYyJj").find(value[0]) != std::string_view::npos) return std::string("T");
    if (std::string_view("FfNn").find(value[0]) != std::string_view::npos) return std::string("F");
    return std::nullopt;
}

// Right-aligned with the field's decimals; a number too wide is refused, never cut.
std::optional<std::string> NumericValue(const TableField& field, std::string_view value) {
    double number = 0;
    // A blank value stores zero in the field's format.
    if (!TrimBlanks(value).empty()) {
        const auto parsed = DecimalTextValue(value);
        if (!parsed) return std::nullopt;
        number = *parsed;
    }
    char text[512];
    // With length 8 and decimals 2, "3.5" gives "    3.50". 123456.789 formats to 9 characters and
    // is refused.
    const int written = std::snprintf(text, sizeof text, "%*.*f", int(field.length), int(field.decimals), number);
    if (written < 0 || written > int(field.length)) return std::nullopt;
    return std::string(text);
}

}  // namespace

bool ValidTableDate(std::string_view text) {
    // A date is exactly 8 digits: a 4-digit year, then month, then day.
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(uint8_t(c)); })) {
        return false;
    }
    const int32_t year = std::stoi(std::string(text.substr(0, 4)));
    const int32_t month = std::stoi(std::string(text.substr(4, 2)));
    const int32_t day = std::stoi(std::string(text.substr(6, 2)));
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1600 || year > 3999 || month < 1 || month > 12) return false;
    const int32_t days = kDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0);
    return day >= 1 && day <= days;
}

std::optional<std::string> FieldValueToStore(const TableField& field, std::string_view value) {
    switch (field.type) {
        // PUT refuses memo fields; their text is written with PUTMEMO.
        case 'M': return std::nullopt;
        case 'L': return LogicalValue(value);
        case 'N': return NumericValue(field, value);
        case 'D':
            // A blank date stores empty text rather than blanks.
            if (TrimBlanks(value).empty()) return std::string();
            if (!ValidTableDate(value)) return std::nullopt;
            return std::string(value);
        // Any other field type stores the value exactly as given.
        default: return std::string(value);
    }
}

}  // namespace tandel
