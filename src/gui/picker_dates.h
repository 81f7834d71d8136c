// Dates and times as programs write them for the date and time pickers: a date in the user's
// short-date order, a time as h:m:s.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tandel {

// The order of day, month and year in a short-date format: its first letter and the next
// two letters that differ from it and from each other, e.g. {'d', 'M', 'y'} for "dd.MM.yyyy".
// Characters that are no letters (the separator among them) are skipped.
using DateFieldOrder = std::array<char, 3>;
DateFieldOrder DateFieldOrderOf(std::string_view shortDateFormat);

struct PickerDate {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
};

// Splits `text` at `separator` and takes the fields in `order` ('y', 'M', 'd'); all three are
// 0 when a field is missing or not a number.
PickerDate ReadPickerDate(std::string_view text, std::string_view separator, const DateFieldOrder& order);

struct PickerTime {
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// h:m:s; a missing or bad part counts 0.
PickerTime ReadPickerTime(std::string_view text);

}  // namespace tandel
