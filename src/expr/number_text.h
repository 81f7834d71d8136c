// Numbers read from the front of a text (the VAL function) and written in other bases.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tandel {

struct TextNumber {
    int32_t integer = 0;
    double number = 0.0;
};

// Trims the text. A leading '$', '&' or '%' reads the rest in base 16, 8 or 2. Otherwise the
// integer is the longest prefix that reads as an integer and the number the longest prefix
// that reads as a decimal number: "1.5x" gives 1 and 1.5.
TextNumber ReadLeadingNumber(std::string_view text);

// The digits of the value taken as unsigned 32-bit number; "0" for 0; capital letters.
std::string DigitsInBase(uint32_t value, unsigned base);

}  // namespace tandel
