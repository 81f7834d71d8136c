// The core functions on the runtime's item list.
#include "expr/item_list_functions.h"

#include <string>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/item_list.h"

namespace tandel {
namespace {

// separator: every entry, each followed by the separator.
void FuncListJoin(const TParStack& context, bool& handled) {
    handled = true;
    EvaluateExpression(context, ')', EvalMode::StringExpected);
    if (gResult.failed) return;
    const std::string separator = gResult.resultStr;
    std::string joined;
    for (const std::string& entry : gItemList.Entries()) joined += entry + separator;
    GiveTextResult(std::move(joined));
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::ListJoin, FuncListJoin},
};

}  // namespace

std::span<const FunctionBinding> ItemListFunctionBindings() { return kFunctions; }

}  // namespace tandel
