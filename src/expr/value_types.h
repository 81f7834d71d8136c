// The type codes of a value, the evaluation modes and the special delimiters of the evaluator.
#pragma once

#include <cstdint>

namespace tandel {

// The codes are part of the language: programs and handlers compare them as numbers.
enum class ValueType : uint8_t {
    None = 0,
    String = 1,
    Int = 2,
    Long = 3,
    Float = 4,
    Member = 8,
    Object = 10,
    Address = 11,
    Array = 20,
};

// What the caller of the evaluator expects; modes above 10 demand exactly that type.
enum class EvalMode : uint8_t {
    AnyType = 0,
    StringExpected = 1,
    Numeric = 2,
    FileName = 9,
    Object = 10,
    AddressOf = 11,
    Array = 20,
};

// Delimiters that are no character of the line: ',', ')', '-', '=', '>' are passed as themselves.
inline constexpr char kToLineEnd = ' ';
inline constexpr char kPrintMode = 'p';
inline constexpr char kSingleOperand = 'o';

// True for delimiters that are a character of the line, false for the three modes above.
constexpr bool IsCharacterDelimiter(char delimiter) {
    return delimiter != kToLineEnd && delimiter != kPrintMode && delimiter != kSingleOperand;
}

}  // namespace tandel
