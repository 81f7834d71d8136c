// The pattern functions: MATCH with its last-match registers, and the pattern forms of the
// search and replace functions while REGEX is on.
#include "expr/regex_functions.h"

#include "expr/function_arguments.h"
#include "expr/regex_engine.h"
#include "expr/result_registers.h"
#include "interp/errors.h"

namespace tandel {

// Written only by MATCH and read by the three match system variables; PatternPosition leaves it
// untouched.
LastMatch gLastMatch;

namespace {

constexpr int32_t kBadPattern = 284;

// Raises warning 284 with the pattern's text but returns the Invalid outcome unchanged; callers
// treat it as no match.
PatternMatch CheckedSearch(const std::string& pattern, const std::string& text, size_t start) {
    const PatternMatch match = FindPattern(pattern, text, start);
    if (match.outcome == PatternMatch::Outcome::Invalid) RaiseWarning(kBadPattern, pattern);
    return match;
}

// Token 220: pattern, text.
void FuncMatch(const TParStack& context, bool& handled) {
    std::string pattern;
    std::string text;
    // When an argument cannot be read, the handler returns with `handled` left as it was.
    if (!ReadText(context, pattern) || !ReadText(context, text)) return;
    const PatternMatch match = CheckedSearch(pattern, text, 0);
    // Cleared before the result is looked at, so a failed or invalid search leaves empty text,
    // position 0 and length 0.
    gLastMatch = {};
    if (match.outcome == PatternMatch::Outcome::Found) {
        // The engine's offset counts from 0, the register from 1: "b" in "abc" is at offset 1,
        // giving position 2 and length 1.
        gLastMatch = {text.substr(match.offset, match.length), int32_t(match.offset) + 1, int32_t(match.length)};
    }
    // The function's value is the matched text, empty when nothing matched.
    GiveStringResult(gLastMatch.text);
    handled = true;
}

void ReadMatchText() { gResult.Text() = gLastMatch.text; }
void ReadMatchPosition() { gResult.resultInt = gLastMatch.position; }
void ReadMatchLength() { gResult.resultInt = gLastMatch.length; }

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::Match, FuncMatch},
};

constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::MatchText, ReadMatchText},
    {SystemVariableToken::MatchPosition, ReadMatchPosition},
    {SystemVariableToken::MatchLength, ReadMatchLength},
};

}  // namespace

int32_t PatternPosition(const std::string& pattern, const std::string& text, size_t start) {
    const PatternMatch match = CheckedSearch(pattern, text, start);
    // A match at byte offset 4 gives 5; a search that found nothing or was invalid gives 0.
    return match.outcome == PatternMatch::Outcome::Found ? int32_t(match.offset) + 1 : 0;
}

// The arguments come as text, pattern, replacement, while ReplacePattern takes pattern, text,
// replacement.
std::string PatternReplaced(const std::string& text, const std::string& pattern, const std::string& replacement) {
    std::string result;
    if (ReplacePattern(pattern, text, replacement, result)) return result;
    // `result` is not set when the replacement fails, so the original text is returned instead.
    RaiseWarning(kBadPattern, pattern);
    return text;
}

std::span<const FunctionBinding> RegexFunctionBindings() { return kBindings; }
std::span<const SystemVariableBinding> RegexSystemVariables() { return kSystemVariables; }

}  // namespace tandel
