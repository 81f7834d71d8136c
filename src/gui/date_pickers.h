// Setting the date or the time of a date-time picker from a program's text.
#pragma once

#include <windows.h>

#include <string_view>

namespace tandel {

// A date in the user's short-date order ("INTL" profile keys sDate and sShortDate); a text
// without a day leaves the picker alone.
void SetPickerDate(HWND picker, std::string_view text);

// h:m:s; the date part stays.
void SetPickerTime(HWND picker, std::string_view text);

}  // namespace tandel
