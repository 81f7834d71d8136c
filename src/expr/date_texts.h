// Dates and times as texts: the system's short-date order, the German long forms, and the
// conversions between compact YYYYMMDD dates and the user's order.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tandel {

struct ShortDateOrder {
    char separator = '.';
    char letters[3] = {'d', 'M', 'y'};  // where day, month and year stand
};

// The first letter of the format and the next two distinct letters that are neither it nor
// the separator: "dd.MM.yyyy" gives d M y, "M/d/yyyy" M d y.
ShortDateOrder OrderOfShortDate(std::string_view format, char separator);

// The user's order from the system's international settings.
ShortDateOrder UserShortDateOrder();

// The date forms 0 to 4 of the DATE function (form 5 asks the system); other forms as 0.
std::string DateText(const SYSTEMTIME& date, int form, const ShortDateOrder& order);

// Even n: hours and minutes "HH:MM"; odd n: seconds and milliseconds "SS.mm".
std::string TimeText(const SYSTEMTIME& time, int n);

// "YYYYMMDD" in the user's order with two-digit day and month; nothing for another length.
std::optional<std::string> DateOfCompact(std::string_view compact, const ShortDateOrder& order);
// A 10-character date in the user's order as "YYYYMMDD"; nothing for another length.
std::optional<std::string> CompactOfDate(std::string_view date, const ShortDateOrder& order);

}  // namespace tandel
