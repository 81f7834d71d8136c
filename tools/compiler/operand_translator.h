// Turns a statement's operand text into the tokenized rest-of-line bytes the runtime reads.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel::compiler {

// A call of a program's own function inside an expression: '@', 0x14 and the 4-byte index
// of the function's line, which the parser fills in once every function is known. The
// procedure operand of @CALLBACK is such a site too, filled with the index as decimal text.
struct FunctionCallSite {
    size_t offset = 0;  // of the 4-byte line index, or where the decimal text goes
    std::string name;
    bool asDecimalText = false;
};

struct TranslatedOperands {
    std::string bytes;
    std::vector<FunctionCallSite> functionCalls;
};

// Words written as other bytes, keyed by the upper-cased word: named constants and the
// parameters of a definition function.
using WordReplacements = std::map<std::string, std::string>;

// The expression syntax of docs/program-writer.md: blanks dropped (one kept between two
// words), operator words and <> <= >= as four-byte operator tokens, @name( as a function
// token without its '(', type character + name or #N as a system variable, {bytes} as raw
// bytes, `obj#.m(` and `@obj#.m(` as a method call; strings and everything else as written. Nothing on a malformed text (`error` says why).
std::optional<TranslatedOperands> TranslateOperands(std::string_view text, const WordReplacements& replacements,
                                                    std::string& error);

// `obj#.name`, `.name` and `.SUPER.name`: a member path that, followed by '(', calls a method.
bool IsMethodPath(std::string_view name);

// MOD, AND, OR and the other words that are operators wherever they stand (any case).
bool IsOperatorWord(std::string_view word);

// The offset of `word` (matched case-insensitively) as a word of its own outside strings, or npos.
size_t FindOperandWord(std::string_view text, std::string_view word);

}  // namespace tandel::compiler
