// Names: the three upper-casing rules (lookups, declarations and VAR each use their own) and
// the few text tests every name passes through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tandel {

// The lookup rule: 'a'..'z', 0xE0..0xF6 and 0xF8..0xFE lose 32; 0xF7 and 0xFF stay.
constexpr char UpperNameByte(char c) {
    const uint8_t byte = uint8_t(c);
    const bool lower = (byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7);
    return lower ? char(byte - 32) : c;
}

// A name as written in a list, without the blanks around it.
constexpr std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

constexpr bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A name with "#." or "]." reaches into a structure or object: a member, not a variable.
constexpr bool ContainsMemberPath(std::string_view name) { return Contains(name, "#.") || Contains(name, "]."); }

// Upper-cases a name in place by the lookup rule; every name comparison uses it.
void UpperName(std::string& name);

// The declaration and parameter-binding statements: the system's ANSI upper-casing.
void UpperDeclaredName(std::string& name);

// VAR: only 'a'..'z' and the umlauts 0xE4, 0xF6, 0xFC lose 32.
void UpperVarName(std::string& name);

}  // namespace tandel
