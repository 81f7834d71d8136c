// Dates and times as programs write them for the date and time pickers.
#include "gui/picker_dates.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "gui/text_fields.h"

namespace tandel {

// Keeps each letter not yet kept, scanning until three are found: "yyyy-MM-dd" gives {'y', 'M',
// 'd'}. A format with fewer than three distinct letters leaves the rest '\0'.
DateFieldOrder DateFieldOrderOf(std::string_view shortDateFormat) {
    DateFieldOrder order{};
    size_t found = 0;
    for (const char letter : shortDateFormat) {
        if (found == order.size()) break;
        if (!std::isalpha(uint8_t(letter))) continue;
        // Only the letters kept so far are searched, so a repeated letter such as the second 'd'
        // of "dd" is skipped.
        const auto known = order.begin() + ptrdiff_t(found);
        if (std::find(order.begin(), known, letter) == known) order[found++] = letter;
    }
    return order;
}

// Field i is read as the order's i-th letter. A letter other than 'y', 'M' or 'd' still needs a
// numeric field but stores nothing. Any failure returns all zeros, not a partly filled date.
PickerDate ReadPickerDate(std::string_view text, std::string_view separator, const DateFieldOrder& order) {
    const std::vector<std::string_view> fields = SplitFields(text, separator);
    PickerDate date;
    for (size_t position = 0; position < order.size(); ++position) {
        int32_t value = 0;
        if (position >= fields.size() || !ReadWholeNumber(fields[position], value)) return PickerDate{};
        switch (order[position]) {
            case 'y': date.year = value; break;
            case 'M': date.month = value; break;
            case 'd': date.day = value; break;
        }
    }
    return date;
}

// Fields after the third are ignored: "7:5" gives 7, 5, 0.
PickerTime ReadPickerTime(std::string_view text) {
    const std::vector<std::string_view> fields = SplitFields(text, ":");
    int32_t parts[3] = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < fields.size(); ++i)
        if (!ReadWholeNumber(fields[i], parts[i])) parts[i] = 0;
    return PickerTime{parts[0], parts[1], parts[2]};
}

}  // namespace tandel
