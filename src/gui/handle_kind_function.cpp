// The function that names the kind of a handle.
#include "gui/handle_kind_function.h"

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "expr/structure_tables.h"
#include "gui/function_results.h"
#include "gui/handle_kind.h"

namespace tandel {
namespace {

// A structure or object variable is no handle: its kind is the name of its structure or class.
const TStruktur* StructureOfResult() {
    const bool structured = gResult.resultAreaKind == 's' || gResult.resultAreaKind == 'o';
    return structured ? StructureNumbered(gResult.resultAreaStruct) : nullptr;
}

// Function 247: handle.
void FuncHandleKind(const TParStack& context, bool& handled) {
    EvaluateExpression(context, ')', EvalMode::Numeric);
    if (gResult.failed) return;
    const TStruktur* structure = StructureOfResult();
    GiveTextResult(structure ? structure->name : HandleKind(gResult.resultInt));
    handled = true;
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::HandleKind, FuncHandleKind},
};

}  // namespace

std::span<const FunctionBinding> HandleKindFunctionBindings() { return kBindings; }

}  // namespace tandel
