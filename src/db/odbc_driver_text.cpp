// Choosing a driver's code page and converting texts between it and the programs' one.
#include "db/odbc_driver_text.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace tandel {

namespace {

// Drivers whose narrow interface passes the program's bytes on to a database keeping UTF-8:
// the SQLite driver built for Unix, reached through Wine's driver manager. Its Windows build
// (sqlite3odbc.dll) converts from the ANSI code page itself.
constexpr std::string_view kUtf8Drivers[] = {"sqlite3odbc.so"};

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(), int(b.size())) ==
           CSTR_EQUAL;
}

std::string Recode(std::string_view text, UINT from, UINT to) {
    if (text.empty()) return {};
    const int units = MultiByteToWideChar(from, 0, text.data(), int(text.size()), nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(units));
    MultiByteToWideChar(from, 0, text.data(), int(text.size()), wide.data(), units);
    const DWORD flags = to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int bytes = WideCharToMultiByte(to, flags, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string result(size_t(bytes), '\0');
    WideCharToMultiByte(to, flags, wide.data(), units, result.data(), bytes, nullptr, nullptr);
    return result;
}

}  // namespace

DriverText DriverTextOf(std::string_view driverName) {
    const bool utf8 = std::any_of(std::begin(kUtf8Drivers), std::end(kUtf8Drivers),
                                  [driverName](std::string_view driver) { return SameNameIgnoringCase(driverName, driver); });
    return utf8 ? DriverText::Utf8 : DriverText::Ansi;
}

std::string AnsiToUtf8(std::string_view text) { return Recode(text, CP_ACP, CP_UTF8); }
std::string Utf8ToAnsi(std::string_view text) { return Recode(text, CP_UTF8, CP_ACP); }

}  // namespace tandel
