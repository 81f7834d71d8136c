// The value text of a "SPINEDIT": position;lower;upper.
#include "gui/spin_value.h"

#include "gui/text_fields.h"

namespace tandel {
namespace {

constexpr size_t kFieldCount = 3;

}  // namespace

std::optional<SpinValue> ParseSpinValue(std::string_view text) {
    std::vector<std::string_view> fields = SplitFields(text, ";");
    // Everything after the second separator is the upper bound.
    if (fields.size() > kFieldCount) {
        const size_t upperStart = size_t(fields[2].data() - text.data());
        fields.resize(kFieldCount);
        fields[2] = text.substr(upperStart);
    }
    fields.resize(kFieldCount);
    SpinValue value;
    if (!KeepOrReadNumber(fields[0], value.position) || !KeepOrReadNumber(fields[1], value.lower) ||
        !KeepOrReadNumber(fields[2], value.upper))
        return std::nullopt;
    return value;
}

}  // namespace tandel
