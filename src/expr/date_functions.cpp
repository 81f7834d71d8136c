// The date and time functions.
#include "expr/date_functions.h"

#include <windows.h>

#include "expr/date_texts.h"
#include "expr/function_arguments.h"
#include "expr/number_text.h"
#include "expr/result_registers.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kWrongCompactDate = 202;
constexpr int32_t kWrongDateText = 203;
constexpr int kSystemDateTimeForm = 5;

// Every function here works on local time, not UTC.
SYSTEMTIME Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

// Form 5 uses the user's own short-date and time formats, joined by one blank.
std::string SystemDateTime(const SYSTEMTIME& now) {
    char date[128] = "";
    char time[128] = "";
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, sizeof time);
    return std::string(date) + " " + time;
}

// Token 201.
void FuncTime(const TParStack& context, bool& handled) {
    int32_t n = 0;
    // When the argument cannot be read, the function returns with `handled` left false.
    if (!ReadInteger(context, n)) return;
    GiveStringResult(TimeText(Now(), n));
    handled = true;
}

// Token 202: forms 0 to 15, of which 6 and above write form 0.
void FuncDate(const TParStack& context, bool& handled) {
    int32_t n = 0;
    if (!ReadInteger(context, n)) return;
    // Taking the unsigned bits modulo 16 maps any integer into 0..15: -1 becomes 15, and 21
    // becomes 5, the system form.
    const int form = int(uint32_t(n) % 16);
    const SYSTEMTIME now = Now();
    GiveStringResult(form == kSystemDateTimeForm ? SystemDateTime(now) : DateText(now, form, UserShortDateOrder()));
    handled = true;
}

// Token 228: YYYYMMDD in the user's order.
void FuncDateOfCompact(const TParStack& context, bool& handled) {
    std::string compact;
    if (!ReadText(context, compact)) return;
    const std::optional<std::string> date = DateOfCompact(compact, UserShortDateOrder());
    // A text that is not 8 characters long raises a warning only. The call still yields an empty
    // text and counts as handled.
    if (!date) RaiseWarning(kWrongCompactDate);
    GiveStringResult(date.value_or(std::string()));
    handled = true;
}

// Token 229: a date in the user's order as YYYYMMDD, whose integer is that number.
void FuncCompactOfDate(const TParStack& context, bool& handled) {
    std::string date;
    if (!ReadText(context, date)) return;
    const std::optional<std::string> compact = CompactOfDate(date, UserShortDateOrder());
    if (!compact) RaiseWarning(kWrongDateText);
    // The integer part of the result is the YYYYMMDD digits read as one number, or 0 when the date
    // text was rejected.
    gResult.resultInt = compact ? ReadLeadingNumber(*compact).integer : 0;
    GiveStringResult(compact.value_or(std::string()));
    handled = true;
}

// Each token is paired with its handler. DateFunctionBindings hands this table out whole.
constexpr FunctionBinding kBindings[] = {
    {FunctionToken::Time, FuncTime},
    {FunctionToken::Date, FuncDate},
    {FunctionToken::DateOfCompact, FuncDateOfCompact},
    {FunctionToken::CompactOfDate, FuncCompactOfDate},
};

}  // namespace

std::span<const FunctionBinding> DateFunctionBindings() { return kBindings; }

}  // namespace tandel
