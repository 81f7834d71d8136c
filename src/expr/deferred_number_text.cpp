// The text form of a number, made only when something reads it.
#include "expr/deferred_number_text.h"

#include "expr/conversions.h"

namespace tandel {

void DeferredNumberText::WriteInto(std::string& text) {
    if (form_ == Form::Integer) FormatInteger(integer_, settings_, text);
    if (form_ == Form::Float) FormatFloat(number_, settings_, text);
    if (form_ == Form::Literal) text.assign(literal_);
    form_ = Form::None;
}

}  // namespace tandel
