// The text PRINT writes for one item: its value in its field, then what its separator adds.
#include "expr/print_items.h"

#include <algorithm>
#include <string_view>

#include "expr/conversions.h"

namespace tandel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A negative strWidth counts as 0. A shorter string is padded on the left: "ab" in width 5 gives "
// ab". Int and Long both format resultInt; any other type gives its text as it is.
std::string ValueText(const ResultRegisters& item, int32_t strWidth, const ExpressionSettings& settings) {
    std::string text;
    switch (item.resultType) {
        case ValueType::String: {
            const size_t width = size_t(std::max(strWidth, 0));
            if (width > item.Text().size()) text.assign(width - item.Text().size(), ' ');
            return text + item.Text();
        }
        case ValueType::Int:
        case ValueType::Long: FormatInteger(item.resultInt, settings, text); return text;
        case ValueType::Float: FormatFloat(item.resultFloat, settings, text); return text;
        default: return item.Text();
    }
}

}  // namespace

std::string PrintItemText(const ResultRegisters& item, int32_t strWidth, const ExpressionSettings& settings) {
    std::string text = ValueText(item, strWidth, settings);
    // ',' adds one blank and ';' adds nothing; any other delimiter, including the ' ' left by
    // Reset, ends the line.
    switch (item.lastDelimiter) {
        case ',': text += ' '; break;
        case ';': break;
        default: text += kLineEnd;
    }
    return text;
}

}  // namespace tandel
