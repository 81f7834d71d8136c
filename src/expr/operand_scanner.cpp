// The scanner that finds where an operand ends in the tokenized text of a line.
#include "expr/operand_scanner.h"

#include <array>

#include "expr/value_types.h"

namespace tandel {
namespace {

constexpr char kFourByteOperator = 0x15;

constexpr std::array<bool, 256> BuildOperandStops() {
    std::array<bool, 256> stops{};
    for (char c : std::string_view("*-/+\\^,;><=:[(")) stops[uint8_t(c)] = true;
    stops[uint8_t(kFourByteOperator)] = true;
    return stops;
}

constexpr std::array<bool, 256> kOperandStops = BuildOperandStops();

}  // namespace

size_t FindOperandEnd(std::string_view text, char delimiter) {
    if (!IsCharacterDelimiter(delimiter)) return FindTopLevel(text, [](char c) { return kOperandStops[uint8_t(c)]; });
    return FindTopLevel(text, [delimiter](char c) { return c == delimiter || kOperandStops[uint8_t(c)]; });
}

size_t FindListComma(std::string_view text) {
    return FindTopLevel(text, [](char c) { return c == ','; });
}

}  // namespace tandel
