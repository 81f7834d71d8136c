// The functions between texts and the runtime's item list.
#include "expr/list_functions.h"

#include <string>

#include "expr/function_arguments.h"
#include "expr/separated_text.h"
#include "gui/function_results.h"
#include "gui/item_list.h"

namespace tandel {
namespace {

// Token 215: text, sep; the number of separators found. A full list stops the appending.
void FuncListFromText(const TParStack& context, bool& handled) {
    std::string text;
    std::string separator;
    if (!ReadText(context, text) || !ReadText(context, separator)) return;
    const std::vector<std::string_view> parts = SplitParts(text, separator);
    for (std::string_view part : parts) {
        if (!AppendItemOrRaise(std::string(part))) break;
    }
    GiveIntegerResult(int32_t(parts.size()) - 1);
    handled = true;
}

// Token 42: every entry followed by the separator.
void FuncListJoin(const TParStack& context, bool& handled) {
    std::string separator;
    if (!ReadText(context, separator)) return;
    std::string joined;
    for (const std::string& entry : gItemList.Entries()) joined += entry + separator;
    GiveStringResult(std::move(joined));
    handled = true;
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::ListFromText, FuncListFromText},
    {FunctionToken::ListJoin, FuncListJoin},
};

}  // namespace

std::span<const FunctionBinding> ListFunctionBindings() { return kBindings; }

}  // namespace tandel
