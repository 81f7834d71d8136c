// The syntax of procedure, function and constant declarations: names, parameter lists, literals.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel::compiler {

// A procedure, function or constant name: a letter or '_', then letters, digits and '_'.
bool IsPlainName(std::string_view text);

// "name(p1, p2)" or "name" alone. Nothing when the name is no plain name or the text
// after it is not one parenthesised list; `error` says why.
struct Signature {
    std::string_view name;
    std::vector<std::string_view> parameters;  // blanks trimmed
};
std::optional<Signature> ParseSignature(std::string_view text, std::string& error);

// The type character that reads a named constant with this value: '$' for a string literal,
// '!' for a decimal number with a point or an exponent, '&' for an integer; nothing otherwise.
std::optional<char> ConstantTypeCharacter(std::string_view literal);

// The text before and after the first '=' outside strings, each trimmed; nothing without '='.
std::optional<std::pair<std::string_view, std::string_view>> SplitAtEquals(std::string_view text);

}  // namespace tandel::compiler
