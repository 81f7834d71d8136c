// Finding lines by the text that follows their token: labels and procedures called by name.
#include "interp/label_search.h"

#include <string>

#include "interp/program.h"
#include "interp/statement_tokens.h"

namespace tandel {
namespace {

// Offset of a procedure header's name within the line: the token byte at index 0 plus the four
// bytes that follow it. The name is therefore compared from index 5 on.
constexpr size_t kTokenAndTarget = 5;

// Subtracts 32 only for a-z, so digits, punctuation and bytes outside ASCII pass through
// unchanged.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

bool StartsWithIgnoringAsciiCase(std::string_view text, size_t from, std::string_view prefix) {
    // A line shorter than from + prefix length can never match, and this check also keeps every
    // text[from + i] below in range.
    if (text.size() < from + prefix.size()) return false;
    // Only the line's side is upper-cased, so `prefix` must already be upper case: a lower-case
    // letter in it never matches.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (UpperAscii(text[from + i]) != prefix[i]) return false;
    return true;
}

template <typename Matches>
int32_t FirstMatchingLine(Matches matches) {
    std::string line;
    for (int32_t index = 1; index <= gProgram.LineCount(); ++index) {
        gProgram.CopyLine(index, line);
        if (matches(line)) return index;
    }
    return 0;
}

}  // namespace

void UpperAsciiLetters(std::string& text) {
    for (char& c : text) c = UpperAscii(c);
}

int32_t FindLabelLine(std::string_view label) {
    // Offset 1 skips the token byte whatever the token is, so any line whose text after the token
    // starts with the label matches, not just label lines.
    return FirstMatchingLine([&](const std::string& line) { return StartsWithIgnoringAsciiCase(line, 1, label); });
}

int32_t FindProcedureByName(std::string_view name) {
    return FirstMatchingLine([&](const std::string& line) {
        // The empty check keeps line[0] in range before the token byte is compared.
        return !line.empty() && uint8_t(line[0]) == TokenByte(StatementToken::ProcHeader) &&
               StartsWithIgnoringAsciiCase(line, kTokenAndTarget, name);
    });
}

}  // namespace tandel
