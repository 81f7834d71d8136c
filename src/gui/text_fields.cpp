// Splitting the field texts that control descriptions, dates and times are written in.
#include "gui/text_fields.h"

#include "expr/conversions.h"

namespace tandel {

std::vector<std::string_view> SplitFields(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> fields;
    // The loop runs only for a non-empty separator, since find of an empty one would match at 0
    // and never move the text on. For example "3,,7" with "," gives "3", "" and "7", and a
    // separator at the very end leaves a last empty field.
    while (!separator.empty()) {
        const size_t end = text.find(separator);
        if (end == std::string_view::npos) break;
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    fields.push_back(text);
    return fields;
}

bool ReadWholeNumber(std::string_view field, int32_t& value) {
    const StringNumbers number = NumbersOfString(field);
    // A field that is not wholly a number is refused before value is written.
    if (!number.complete) return false;
    value = number.integer;
    return true;
}

bool KeepOrReadNumber(std::string_view field, int32_t& value) {
    return field.empty() || ReadWholeNumber(field, value);
}

}  // namespace tandel
