// The scanner that finds where an operand ends in the tokenized text of a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tandel {

// A byte after which four binary bytes (a line index) follow that are never read as characters.
constexpr bool IsBinaryMarker(char c) {
    const uint8_t byte = uint8_t(c);
    return byte == 0xFF || byte == 0xFE || byte == 0x14;
}

// Returns the position of the first byte at parenthesis and bracket depth 0 for which
// isStop holds, or text.size(). Quoted texts are stepped over, so are the function token
// after '@' (which opens a level closed by the call's ')') and binary line indexes.
template <class StopTest>
size_t FindTopLevel(std::string_view text, StopTest isStop) {
    int parentheses = 0;
    int brackets = 0;
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = text.find('"', at + 1);
            if (at == std::string_view::npos) return text.size();
            ++at;
            continue;
        }
        if (c == '@') {
            ++parentheses;
            const char token = ++at < text.size() ? text[at] : '\0';  // whatever its value
            at += IsBinaryMarker(token) ? 5 : 1;
            continue;
        }
        if (c == '(') {
            ++parentheses;
        } else if (c == '[') {
            ++brackets;
        } else if (parentheses == 0 && brackets == 0 && isStop(c)) {
            return at;
        } else if (c == ')') {
            --parentheses;
        } else if (c == ']') {
            --brackets;
        }
        at += IsBinaryMarker(c) ? 5 : 1;
    }
    return text.size();
}

// The end of the first operand of `text` ended by `delimiter`: the delimiter itself (none
// for the blank, print and single-operand modes), 0x15 and * - / + \ ^ , ; > < = : [ (.
size_t FindOperandEnd(std::string_view text, char delimiter);

// The first comma at depth 0 of a list of names or arguments, or text.size().
size_t FindListComma(std::string_view text);

}  // namespace tandel
