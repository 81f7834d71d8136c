// Splits the operand text of a source line into the pieces the operand translator rewrites.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel::compiler {

enum class OperandPieceKind {
    Blank,     // blanks between pieces
    String,    // "text", quotes included
    Word,      // names, numbers and operator words: letters, digits, _ . % & ! $ # and bytes >= 0x80
    RawBytes,  // {byte list}: the text between the braces
    Call,      // @name( : the name between '@' and '('
    Symbol,    // one character, or one of <> <= >=
};

struct OperandPiece {
    OperandPieceKind kind;
    std::string_view text;
};

// On a string or brace without its closing mark, or an '@' not followed by name and '(',
// returns nothing and describes the problem in `error`.
std::optional<std::vector<OperandPiece>> SplitOperandPieces(std::string_view text, std::string& error);

}  // namespace tandel::compiler
