// Dates and times as texts.
#include "expr/date_texts.h"

#include <cstdio>
#include <cstdlib>

namespace tandel {
namespace {

// The table is indexed by month minus one. MonthName checks the range before indexing.
constexpr const char* kMonthNames[] = {"Januar", "Februar", "M\xE4rz",    "April",   "Mai",      "Juni",
                                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
// The table is indexed by SYSTEMTIME's wDayOfWeek, which counts from Sunday as 0.
constexpr const char* kWeekdayNames[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                         "Donnerstag", "Freitag", "Samstag"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "%02d" pads to two digits but never cuts, so 123 stays "123".
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string FourDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", value);
    return text;
}

// A year the system gives with two digits belongs to the 1900s.
int FullYear(int year) { return year < 100 ? year + 1900 : year; }

// A month outside 1..12 gives an empty name instead of reading outside the table.
std::string MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : ""; }

// Any letter other than 'd' or 'M' writes the year, so every order writes exactly three fields
// joined by the separator.
std::string OrderedDate(int day, int month, int year, const ShortDateOrder& order) {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) text += order.separator;
        switch (order.letters[i]) {
            case 'd': text += TwoDigits(day); break;
            case 'M': text += TwoDigits(month); break;
            default: text += FourDigits(year); break;
        }
    }
    return text;
}

}  // namespace

// Non-letters and the separator are skipped, and a letter seen before is ignored. The scan stops
// at three letters, so "dd.MM.yyyy" yields d, M, y. Slots left unfilled keep their default
// letters.
ShortDateOrder OrderOfShortDate(std::string_view format, char separator) {
    ShortDateOrder order;
    order.separator = separator;
    int found = 0;
    for (char c : format) {
        if (found == 3) break;
        if (!IsLetter(c) || c == separator) continue;
        bool seen = false;
        for (int i = 0; i < found; ++i) seen = seen || order.letters[i] == c;
        if (!seen) order.letters[found++] = c;
    }
    return order;
}

ShortDateOrder UserShortDateOrder() {
    char separator[8] = ".";
    char format[80] = "dd.MM.yyyy";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, separator, sizeof separator);
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, format, sizeof format);
    // An empty separator from the system falls back to '.'.
    return OrderOfShortDate(format, separator[0] ? separator[0] : '.');
}

std::string DateText(const SYSTEMTIME& date, int form, const ShortDateOrder& order) {
    const int year = FullYear(date.wYear);
    switch (form) {
        // Forms 1 and 2 write the day without a leading zero and the month by its German name.
        case 1: return std::to_string(date.wDay) + ". " + MonthName(date.wMonth) + " " + std::to_string(year);
        case 2:
            // Taking wDayOfWeek modulo 7 keeps the index inside the seven names.
            return std::string(kWeekdayNames[date.wDayOfWeek % 7]) + ", der " + std::to_string(date.wDay) + ". " +
                   MonthName(date.wMonth) + " " + std::to_string(year);
        // Form 3 is always year, month, day with no separator, whatever the user's order.
        case 3: return FourDigits(year) + TwoDigits(date.wMonth) + TwoDigits(date.wDay);
        // Form 4 describes the order itself: the separator followed by the three letters, for
        // example ".dMy".
        case 4: return std::string(1, order.separator) + std::string(order.letters, 3);
        default: return OrderedDate(date.wDay, date.wMonth, year, order);
    }
}

std::string TimeText(const SYSTEMTIME& time, int n) {
    // A negative odd n gives -1 here, not 0, so it also selects the seconds form.
    if (n % 2 == 0) return TwoDigits(time.wHour) + ":" + TwoDigits(time.wMinute);
    return TwoDigits(time.wSecond) + "." + TwoDigits(time.wMilliseconds);
}

std::optional<std::string> DateOfCompact(std::string_view compact, const ShortDateOrder& order) {
    // Only the length is checked. atoi reads each field, so a field that does not start with
    // digits becomes 0 rather than an error.
    if (compact.size() != 8) return std::nullopt;
    const auto number = [&](size_t at, size_t length) { return std::atoi(std::string(compact.substr(at, length)).c_str()); };
    // The year is read from characters 0 to 3, the month from 4 and 5, and the day from 6 and 7.
    return OrderedDate(number(6, 2), number(4, 2), number(0, 4), order);
}

std::optional<std::string> CompactOfDate(std::string_view date, const ShortDateOrder& order) {
    if (date.size() != 10) return std::nullopt;
    const std::string_view letters(order.letters, 3);
    // The defaults fit a year-first text such as YYYY.MM.DD, with year at 0, month at 5 and day at
    // 8. Only "dMy" and "Mdy" move the year to 6, and any other order keeps these positions.
    size_t day = 8, month = 5, year = 0;
    if (letters == "dMy") {
        day = 0, month = 3, year = 6;
    } else if (letters == "Mdy") {
        month = 0, day = 3, year = 6;
    }
    // The characters are copied without checking that they are digits.
    return std::string(date.substr(year, 4)) + std::string(date.substr(month, 2)) + std::string(date.substr(day, 2));
}

}  // namespace tandel
