// The syntax of procedure, function and constant declarations: names, parameter lists, literals.
#include "signatures.h"

#include "lexer.h"

namespace tandel::compiler {
namespace {

// Only the ASCII letters and '_' count, so bytes of accented Windows-1252 letters never start or
// continue a name.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An empty or all-blank list gives no items rather than one empty item; otherwise commas are not
// looked at inside quotes, and "a,,b" or "a," give empty items.
std::vector<std::string_view> SplitAtCommas(std::string_view list) {
    std::vector<std::string_view> items;
    if (TrimBlanks(list).empty()) return items;
    // Each pass takes the text before the next comma, then drops that text together with its
    // comma.
    for (size_t comma; (comma = list.find(',')) != std::string_view::npos; list.remove_prefix(comma + 1)) {
        items.push_back(TrimBlanks(list.substr(0, comma)));
    }
    // The text after the last comma, or the whole list when it has none, is the last item.
    items.push_back(TrimBlanks(list));
    return items;
}

// Counts the digits in a row starting at `from`; 0 when `from` is at or past the end.
size_t DigitCount(std::string_view text, size_t from) {
    size_t count = 0;
    while (from + count < text.size() && IsDigit(text[from + count])) ++count;
    return count;
}

// [sign] digits [. digits] [e [sign] digits]: the decimal text the runtime converts.
bool IsDecimalNumber(std::string_view text, bool& isFloat) {
    // Trace of "-1.5e3": the sign moves `at` to 1, the whole part has one digit, the fraction one,
    // the exponent one, and `at` ends at 7, the full size, with isFloat set.
    size_t at = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    const size_t whole = DigitCount(text, at);
    at += whole;
    isFloat = false;
    if (at < text.size() && text[at] == '.') {
        isFloat = true;
        const size_t fraction = DigitCount(text, ++at);
        // A point needs digits on at least one side: "5." and ".5" pass, "." alone fails.
        if (whole + fraction == 0) return false;
        at += fraction;
    } else if (whole == 0) {
        // Without a point the whole part is required, so "+" and "e5" are rejected.
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        isFloat = true;
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const size_t exponent = DigitCount(text, at);
        // An exponent marker needs digits after its optional sign: "1e" and "1e+" fail.
        if (exponent == 0) return false;
        at += exponent;
    }
    // Leftover text such as the "x" of "12x" makes the literal no number.
    return at == text.size();
}

}  // namespace

bool IsPlainName(std::string_view text) {
    // An empty text and a text starting with a digit are both rejected here.
    if (text.empty() || !IsLetter(text.front())) return false;
    for (char c : text) {
        if (!IsLetter(c) && !IsDigit(c)) return false;
    }
    return true;
}

// "GROUP.NAME": a program's own sub-command of a runtime function group.
bool IsSubCommandName(std::string_view text) {
    // The split is at the first point, so a second point lands in the right part and fails there:
    // "A.B.C" is no sub-command name.
    const size_t dot = text.find('.');
    return dot != std::string_view::npos && IsPlainName(text.substr(0, dot)) && IsPlainName(text.substr(dot + 1));
}

std::optional<Signature> ParseSignature(std::string_view text, std::string& error) {
    // Without '(' the substr below takes the whole text as the name.
    const size_t open = text.find('(');
    Signature signature{TrimBlanks(text.substr(0, open)), {}};
    if (!IsPlainName(signature.name) && !IsSubCommandName(signature.name)) {
        error = "bad name '" + std::string(signature.name) + "' (a letter or _, then letters, digits and _, or two such names joined by a point)";
        return std::nullopt;
    }
    // A bare name gives an empty parameter list.
    if (open == std::string_view::npos) return signature;
    // Only the first ')' after '(' counts and nothing but blanks may follow it, so "f(a(b))" and
    // "f(a)(b)" are both rejected.
    const size_t close = text.find(')', open);
    if (close == std::string_view::npos || !TrimBlanks(text.substr(close + 1)).empty()) {
        error = "the parameter list must end the line with ')'";
        return std::nullopt;
    }
    // "f()" and "f( )" give no parameters through SplitAtCommas; "f(a, )" gives "a" and an empty
    // one.
    signature.parameters = SplitAtCommas(text.substr(open + 1, close - open - 1));
    return signature;
}

std::optional<char> ConstantTypeCharacter(std::string_view literal) {
    // Exactly two quotes, one at each end, so a quote inside the literal makes it no string; `""`
    // is still '$'.
    if (literal.size() >= 2 && literal.front() == '"' && literal.back() == '"' &&
        literal.find('"', 1) == literal.size() - 1) {
        return '$';
    }
    bool isFloat = false;
    if (!IsDecimalNumber(literal, isFloat)) return std::nullopt;
    // A point or an exponent makes the number '!': "1e3" is '!', "-42" is '&'.
    return isFloat ? '!' : '&';
}

std::optional<std::pair<std::string_view, std::string_view>> SplitAtEquals(std::string_view text) {
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        // Each quote flips the state, so an '=' inside a string is skipped and an unclosed quote
        // hides every later '='.
        if (text[at] == '"') inString = !inString;
        if (text[at] == '=' && !inString) {
            // The first '=' outside strings splits: "a = b = c" gives "a" and "b = c".
            return std::pair{TrimBlanks(text.substr(0, at)), TrimBlanks(text.substr(at + 1))};
        }
    }
    return std::nullopt;
}

}  // namespace tandel::compiler
