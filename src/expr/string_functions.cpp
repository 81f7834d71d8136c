// The string functions: cutting, searching, replacing, parts, case, codes and number texts.
#include "expr/string_functions.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "expr/conversions.h"
#include "expr/function_arguments.h"
#include "expr/number_format.h"
#include "expr/number_text.h"
#include "expr/regex_engine.h"
#include "expr/regex_functions.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "expr/separated_text.h"
#include "gui/function_results.h"

namespace tandel {
namespace {

constexpr int32_t kInvalidValue = 200;
constexpr int32_t kStringIndexBelowOne = 204;
constexpr int32_t kPartNumberBelowOne = 205;
constexpr int32_t kBadFormat = 296;
// A placeholder of the formatter, in the pattern dialect programs use.
constexpr const char* kPlaceholderPattern = "%-?[0-9]*~.?[0-9]*[FEGMNBDUXPfegmnduxp]";
// Longer results are refused with 200 instead of exhausting the process's memory.
constexpr int64_t kLongestMadeText = int64_t(1) << 28;

int32_t Length(const std::string& text) { return int32_t(text.size()); }

// Done: the handler read its arguments and left a text.
void Done(bool& handled, std::string text) {
    GiveStringResult(std::move(text));
    handled = true;
}

// Token 55.
void FuncLeft(const TParStack& context, bool& handled) {
    std::string text;
    int32_t n = 0;
    // If an argument fails to read, the handler returns with handled still false and gives no
    // result.
    if (!ReadText(context, text) || !ReadInteger(context, n)) return;
    // A negative count gives nothing, and one past the length is clamped by substr: LEFT("abc", 5)
    // gives "abc".
    Done(handled, text.substr(0, size_t(std::max(n, 0))));
}

// Token 56: a count beyond the length gives nothing, not the whole text.
void FuncRight(const TParStack& context, bool& handled) {
    std::string text;
    int32_t n = 0;
    if (!ReadText(context, text) || !ReadInteger(context, n)) return;
    // RIGHT("abc", 2) takes substr(1) and gives "bc"; a count of 4 gives "".
    Done(handled, n < 1 || n > Length(text) ? std::string() : text.substr(text.size() - size_t(n)));
}

// Token 147.
void FuncMid(const TParStack& context, bool& handled) {
    std::string text;
    int32_t from = 0;
    int32_t count = 0;
    if (!ReadText(context, text) || !ReadInteger(context, from) || !ReadInteger(context, count)) return;
    // The count is clamped by substr: MID("abcdef", 5, 10) gives "ef"; a start of 0 or past the
    // end gives "".
    const bool inside = from > 0 && from <= Length(text) && count > 0;
    Done(handled, inside ? text.substr(size_t(from) - 1, size_t(count)) : std::string());
}

bool RepeatedText(const std::string& unit, int32_t n, std::string& result) {
    result.clear();
    // A count of 0 or less, or an empty unit, succeeds with an empty text.
    if (n <= 0 || unit.empty()) return true;
    // The product is taken in 64 bits so it cannot wrap: a 1000-byte unit times 2^20 is about
    // 2^30, which exceeds 2^28 and fails.
    if (int64_t(unit.size()) * n > kLongestMadeText) return FailEvaluation(kInvalidValue);
    result.reserve(unit.size() * size_t(n));
    for (int32_t i = 0; i < n; ++i) result += unit;
    return true;
}

// Token 57.
void FuncRepeat(const TParStack& context, bool& handled) {
    std::string unit;
    int32_t n = 0;
    std::string result;
    if (!ReadText(context, unit) || !ReadInteger(context, n) || !RepeatedText(unit, n, result)) return;
    Done(handled, std::move(result));
}

// Token 58.
void FuncSpace(const TParStack& context, bool& handled) {
    int32_t n = 0;
    std::string result;
    if (!ReadInteger(context, n) || !RepeatedText(" ", n, result)) return;
    Done(handled, std::move(result));
}

// Token 145.
void FuncChr(const TParStack& context, bool& handled) {
    int32_t code = 0;
    if (!ReadInteger(context, code)) return;
    // The code wraps modulo 256, so 321 gives the character of 65 and -1 gives byte 255.
    Done(handled, std::string(1, char(uint8_t(code))));
}

// Token 152.
void FuncOrd(const TParStack& context, bool& handled) {
    std::string text;
    if (!ReadText(context, text)) return;
    // The first byte is read as unsigned, 0 to 255; an empty text gives 0.
    GiveIntegerResult(text.empty() ? 0 : uint8_t(text.front()));
    handled = true;
}

// Token 150: with a separator, the number of parts, counting overlapping separators.
void FuncLen(const TParStack& context, bool& handled) {
    std::string text;
    std::string separator;
    if (!ReadText(context, text)) return;
    // The separator is optional; with it, "a,b" and "," give 2.
    const bool separated = ArgumentFollows();
    if (separated && !ReadText(context, separator)) return;
    GiveIntegerResult(separated ? CountOverlappingParts(text, separator) : Length(text));
    handled = true;
}

std::string TrimmedText(const std::string& text) {
    // Taking the byte as unsigned keeps bytes from 0x80 up from counting as blanks where char is
    // signed.
    const auto isBlank = [](char c) { return uint8_t(c) <= ' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    // The reverse iterator's base points one past the last non-blank; a text of blanks only gives
    // first >= last and so an empty result.
    return first < last ? std::string(first, last) : std::string();
}

// Token 153: blanks are every byte up to the space, control characters included.
void FuncTrim(const TParStack& context, bool& handled) {
    std::string text;
    if (!ReadText(context, text)) return;
    Done(handled, TrimmedText(text));
}

// The system's ANSI rules know the accented letters of the code page.
void FuncUpper(const TParStack& context, bool& handled) {
    std::string text;
    if (!ReadText(context, text)) return;
    // The buffer is converted in place with its byte count, so the length stays the same; an empty
    // text skips the call.
    if (!text.empty()) CharUpperBuffA(text.data(), DWORD(text.size()));
    Done(handled, std::move(text));
}

void FuncLower(const TParStack& context, bool& handled) {
    std::string text;
    if (!ReadText(context, text)) return;
    if (!text.empty()) CharLowerBuffA(text.data(), DWORD(text.size()));
    Done(handled, std::move(text));
}

void FuncAnsiToOem(const TParStack& context, bool& handled) {
    std::string text;
    if (!ReadText(context, text)) return;
    // Source and destination are the same buffer, so the conversion works in place, byte for byte.
    if (!text.empty()) CharToOemBuffA(text.c_str(), text.data(), DWORD(text.size()));
    Done(handled, std::move(text));
}

void FuncOemToAnsi(const TParStack& context, bool& handled) {
    std::string text;
    if (!ReadText(context, text)) return;
    if (!text.empty()) OemToCharBuffA(text.c_str(), text.data(), DWORD(text.size()));
    Done(handled, std::move(text));
}

// Token 151: search, text [, from]. The start is an offset into the whole text, so a pattern
// still sees what stands before it.
void FuncInStr(const TParStack& context, bool& handled) {
    std::string search;
    std::string text;
    int32_t from = 1;
    if (!ReadText(context, search) || !ReadText(context, text)) return;
    if (ArgumentFollows() && !ReadInteger(context, from)) return;
    // A start of 1 or less searches from offset 0, so INSTR with from = 3 searches from offset 2.
    const size_t start = size_t(std::max(from, 1)) - 1;
    int32_t position = 0;
    if (gSettings.regex) {
        position = PatternPosition(search, text, start);
    } else if (start <= text.size()) {
        const size_t at = text.find(search, start);
        position = at == std::string::npos ? 0 : int32_t(at) + 1;
    }
    GiveIntegerResult(position);
    handled = true;
}

std::string ReplacedText(const std::string& text, const std::string& search, const std::string& replacement) {
    // An empty search string would be found at every position, so the text is returned unchanged.
    if (search.empty()) return text;
    std::string result;
    size_t from = 0;
    // The search resumes after each replaced occurrence, so inserted replacements are never
    // searched: "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t at; (at = text.find(search, from)) != std::string::npos; from = at + search.size()) {
        result.append(text, from, at - from);
        result += replacement;
    }
    result.append(text, from);
    return result;
}

// Token 98.
void FuncReplace(const TParStack& context, bool& handled) {
    std::string text;
    std::string search;
    std::string replacement;
    if (!ReadText(context, text) || !ReadText(context, search) || !ReadText(context, replacement)) return;
    Done(handled, gSettings.regex ? PatternReplaced(text, search, replacement) : ReplacedText(text, search, replacement));
}

// The n-th character from the front (n > 0) or from the back (n < 0).
std::string CharacterAt(const std::string& text, int32_t n) {
    // For "abc", n = -1 gives index 2, "c"; n = 4 or n = -4 is out of range and gives "".
    const int64_t index = n > 0 ? int64_t(n) - 1 : int64_t(text.size()) + n;
    return index >= 0 && index < int64_t(text.size()) ? std::string(1, text[size_t(index)]) : std::string();
}

// Token 126: s, n [, sep].
void FuncPart(const TParStack& context, bool& handled) {
    std::string text;
    std::string separator;
    int32_t n = 0;
    if (!ReadText(context, text) || !ReadInteger(context, n)) return;
    const bool separated = ArgumentFollows();
    if (separated && !ReadText(context, separator)) return;
    // Zero is refused with and without a separator, and only after every argument has been read;
    // negative numbers count from the end.
    if (n == 0) return void(FailEvaluation(kPartNumberBelowOne));
    Done(handled, separated ? std::string(PartAt(text, n, separator)) : CharacterAt(text, n));
}

// Token 148: s, pos, count, or s, part, count, sep.
void FuncDelete(const TParStack& context, bool& handled) {
    std::string text;
    std::string separator;
    int32_t position = 0;
    int32_t count = 0;
    if (!ReadText(context, text) || !ReadInteger(context, position) || !ReadInteger(context, count)) return;
    const bool separated = ArgumentFollows();
    if (separated && !ReadText(context, separator)) return;
    // The separated form reports the part-number error and the plain form the string-index error.
    if (position <= 0) return void(FailEvaluation(separated ? kPartNumberBelowOne : kStringIndexBelowOne));
    if (separated) return Done(handled, DeleteParts(text, position, count, separator));
    // A position past the end leaves the text unchanged, and erase clamps the count:
    // DELETE("abcdef", 5, 10) gives "abcd"; a negative count removes nothing.
    if (size_t(position) <= text.size()) text.erase(size_t(position) - 1, size_t(std::max(count, 0)));
    Done(handled, std::move(text));
}

// Token 149: text, s, pos [, sep].
void FuncInsert(const TParStack& context, bool& handled) {
    std::string inserted;
    std::string text;
    std::string separator;
    int32_t position = 0;
    if (!ReadText(context, inserted) || !ReadText(context, text) || !ReadInteger(context, position)) return;
    const bool separated = ArgumentFollows();
    if (separated && !ReadText(context, separator)) return;
    if (position <= 0) return void(FailEvaluation(separated ? kPartNumberBelowOne : kStringIndexBelowOne));
    if (separated) return Done(handled, InsertPart(inserted, text, position, separator));
    // A position past the end appends: INSERT("X", "abc", 10) gives "abcX", and position 2 gives
    // "aXbc".
    text.insert(std::min(size_t(position) - 1, text.size()), inserted);
    Done(handled, std::move(text));
}

// Token 154: a float with DECIMALS, anything else as its integer, both in NUMWIDTH.
void FuncStr(const TParStack& context, bool& handled) {
    if (!ReadArgument(context, EvalMode::AnyType)) return;
    std::string text;
    // This relies on the order of ValueType: every type after Long is formatted as a float.
    if (uint8_t(gResult.resultType) > uint8_t(ValueType::Long)) {
        FormatFloat(gResult.resultFloat, text);
    } else {
        FormatInteger(gResult.resultInt, text);
    }
    Done(handled, std::move(text));
}

// Token 189: the integer and the float form may differ ("1.5x" is 1 and 1.5).
void FuncVal(const TParStack& context, bool& handled) {
    std::string text;
    if (!ReadText(context, text)) return;
    const TextNumber number = ReadLeadingNumber(text);
    gResult.resultInt = number.integer;
    gResult.resultFloat = number.number;
    gResult.resultType = ValueType::Float;
    // VAL fills every field of gResult itself, with the float's text as the text form, instead of
    // going through Done.
    FormatFloat(number.number, gResult.Text());
    handled = true;
}

void GiveDigits(const TParStack& context, bool& handled, unsigned base) {
    int32_t value = 0;
    if (!ReadInteger(context, value)) return;
    // A negative value is passed as its 32-bit two's complement pattern, so -1 arrives as
    // 4294967295.
    Done(handled, DigitsInBase(uint32_t(value), base));
}

void FuncHex(const TParStack& context, bool& handled) { GiveDigits(context, handled, 16); }
void FuncOct(const TParStack& context, bool& handled) { GiveDigits(context, handled, 8); }
void FuncBin(const TParStack& context, bool& handled) { GiveDigits(context, handled, 2); }

// Token 68: format, value. A placeholder takes the value's integer or float form by its type;
// a format without one is a picture for the float form.
void FuncFormat(const TParStack& context, bool& handled) {
    std::string format;
    if (!ReadText(context, format) || !ReadArgument(context, EvalMode::AnyType)) return;
    // Both forms are copied from gResult right after the value is read, before the format is
    // examined.
    const FormatValue value{gResult.resultInt, gResult.resultFloat};
    const PatternMatch placeholder = FindPattern(kPlaceholderPattern, format);
    // Any outcome other than Found, not only a failed search, takes the picture path.
    if (placeholder.outcome != PatternMatch::Outcome::Found) {
        return Done(handled, FormatPicture(format, value.number, UserNumberSeparators()));
    }
    const std::optional<std::string> text = FormatPlaceholder(format, value, UserNumberSeparators());
    // A placeholder the formatter cannot use fails the evaluation and leaves handled false.
    if (!text) return void(FailEvaluation(kBadFormat));
    Done(handled, *text);
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::Left, FuncLeft},
    {FunctionToken::Right, FuncRight},
    {FunctionToken::Mid, FuncMid},
    {FunctionToken::Repeat, FuncRepeat},
    {FunctionToken::Space, FuncSpace},
    {FunctionToken::Chr, FuncChr},
    {FunctionToken::Ord, FuncOrd},
    {FunctionToken::Len, FuncLen},
    {FunctionToken::Trim, FuncTrim},
    {FunctionToken::Upper, FuncUpper},
    {FunctionToken::Lower, FuncLower},
    {FunctionToken::AnsiToOemText, FuncAnsiToOem},
    {FunctionToken::OemToAnsiText, FuncOemToAnsi},
    {FunctionToken::InStr, FuncInStr},
    {FunctionToken::Replace, FuncReplace},
    {FunctionToken::Part, FuncPart},
    {FunctionToken::Delete, FuncDelete},
    {FunctionToken::Insert, FuncInsert},
    {FunctionToken::Str, FuncStr},
    {FunctionToken::Val, FuncVal},
    {FunctionToken::Hex, FuncHex},
    {FunctionToken::Oct, FuncOct},
    {FunctionToken::Bin, FuncBin},
    {FunctionToken::Format, FuncFormat},
};

}  // namespace

// The span covers a static table, so it stays valid for the whole run.
std::span<const FunctionBinding> StringFunctionBindings() { return kBindings; }

}  // namespace tandel
