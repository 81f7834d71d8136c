// Reading the arguments of CREATE's kinds.
#include "gui/create_arguments.h"

#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"

namespace tandel {

// Evaluates a string expression up to `delimiter`. On failure, `text` keeps its old value.
bool ReadTextArgument(const TParStack& context, std::string& text, char delimiter) {
    EvaluateExpression(context, delimiter, EvalMode::StringExpected);
    if (gResult.failed) return false;
    text = gResult.Text();
    return true;
}

bool ReadPlacement(const TParStack& context, Placement& placement) {
    // The placement closes the argument list, so the height must be followed by ')'.
    return ReadIntegers(context, {&placement.x, &placement.y, &placement.width, &placement.height}, ')');
}

bool ReadParentTextPlacement(const TParStack& context, ControlArguments& arguments) {
    // Stops at the first argument that fails, leaving the remaining fields as they were.
    return ReadIntegers(context, {&arguments.parent}, ',') && ReadTextArgument(context, arguments.text, ',') &&
           ReadPlacement(context, arguments.placement);
}

bool ReadParentValuePlacement(const TParStack& context, ControlArguments& arguments) {
    return ReadIntegers(context, {&arguments.parent, &arguments.value}, ',') &&
           ReadPlacement(context, arguments.placement);
}

}  // namespace tandel
