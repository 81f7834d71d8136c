// The storing half of INPUT: a line of text becomes the value of the target's kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "interp/par_stack.h"

namespace tandel {

// The last value INPUT read, one register a kind.
struct LastInputRegisters {
    int32_t integer = 0;
    int32_t longInteger = 0;
    double number = 0.0;
    std::string text;
};

extern LastInputRegisters gLastInput;

// The decimal conversion of a typed line: blanks and a sign may precede the number, which a
// literal of the program never holds; text that is no number gives 0.
double DecimalOfLine(std::string_view line);

// Stores `line` into the upper-cased target: a string takes the whole line, a float its
// decimal conversion, an integer the integer reading of its leading digits ("12abc" is 12).
void StoreInputLine(const TParStack& context, const std::string& target, std::string_view line);

}  // namespace tandel
