// Setting the date or the time of a date-time picker from a program's text.
#include "gui/date_pickers.h"

#include <commctrl.h>

#include <string>

#include "gui/picker_dates.h"

namespace tandel {
namespace {

// Bytes for one profile value; a longer value is cut to fit.
constexpr int kProfileValueSize = 80;

std::string UserDateSetting(const char* key, const char* fallback) {
    char value[kProfileValueSize] = {};
    // Gives `fallback` when the "INTL" section has no such key.
    GetProfileStringA("INTL", key, fallback, value, sizeof value);
    return value;
}

SYSTEMTIME ReadSystemTime(HWND picker) {
    SYSTEMTIME time{};
    SendMessageA(picker, DTM_GETSYSTEMTIME, 0, LPARAM(&time));
    return time;
}

void WriteSystemTime(HWND picker, const SYSTEMTIME& time) {
    SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&time));
}

}  // namespace

void SetPickerDate(HWND picker, std::string_view text) {
    const std::string separator = UserDateSetting("sDate", ".");
    // The field order comes from the short-date pattern, with "dd.MM.yyyy" used when none is set.
    const DateFieldOrder order = DateFieldOrderOf(UserDateSetting("sShortDate", "dd.MM.yyyy"));
    const PickerDate date = ReadPickerDate(text, separator, order);
    // A day of 0 means no day was read, so the picker keeps its date.
    if (date.day == 0) return;
    // The current value is read first, so the time of day stays as it was.
    SYSTEMTIME time = ReadSystemTime(picker);
    time.wYear = WORD(date.year);
    time.wMonth = WORD(date.month);
    time.wDay = WORD(date.day);
    WriteSystemTime(picker, time);
}

void SetPickerTime(HWND picker, std::string_view text) {
    const PickerTime clock = ReadPickerTime(text);
    // Hours, minutes and seconds are written as read. Milliseconds are set to 0, and the date
    // comes from the picker's current value.
    SYSTEMTIME time = ReadSystemTime(picker);
    time.wHour = WORD(clock.hour);
    time.wMinute = WORD(clock.minute);
    time.wSecond = WORD(clock.second);
    time.wMilliseconds = 0;
    WriteSystemTime(picker, time);
}

}  // namespace tandel
