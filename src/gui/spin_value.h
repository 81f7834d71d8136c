// The value text of a "SPINEDIT": position;lower;upper.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tandel {

struct SpinValue {
    int32_t position = 0;
    int32_t lower = -32768;
    int32_t upper = 32767;
};

// Up to three fields separated by ";"; an empty or missing one keeps its default. Nothing
// when a field is not a number (a fourth field makes the third no number).
std::optional<SpinValue> ParseSpinValue(std::string_view text);

}  // namespace tandel
