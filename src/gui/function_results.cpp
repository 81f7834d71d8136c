// How the window and event functions hand back their results.
#include "gui/function_results.h"

#include <utility>

#include "expr/conversions.h"
#include "expr/result_registers.h"

namespace tandel {

void GiveIntegerResult(int32_t value) {
    gResult.resultInt = value;
    gResult.resultType = ValueType::Int;
    FormatInteger(value, gResult.Text());
}

void GiveTextResult(std::string text) {
    gResult.resultInt = 0;
    gResult.Text() = std::move(text);
    gResult.resultType = ValueType::String;
}

}  // namespace tandel
