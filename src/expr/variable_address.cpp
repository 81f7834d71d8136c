// FuncVarAddress: the storage address of a variable, for programs that hand it to DLLs.
#include "expr/variable_address.h"

#include <optional>
#include <string>
#include <string_view>

#include "expr/conversions.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "expr/variable_tables.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kInvalidFunctionValue = 200;
constexpr int32_t kNotDeclared = 215;

int32_t AddressOf(const void* storage) { return int32_t(reinterpret_cast<uintptr_t>(storage)); }

template <class Table>
std::optional<int32_t> ValueAddress(const Table& table, const std::string& name) {
    const int32_t index = table.Find(name);
    if (index == 0) return std::nullopt;
    return AddressOf(&table[index].value);
}

// The address of the newest variable of that name: its value field, for a string its
// current text (0 while empty), for an area its bytes.
std::optional<int32_t> ScalarAddress(const std::string& name) {
    VariableKind kind;
    if (name.empty() || !KindOfSuffix(name.back(), kind)) return std::nullopt;
    switch (kind) {
        case VariableKind::Integer: return ValueAddress(gVariables.ints, name);
        case VariableKind::Long: return ValueAddress(gVariables.longs, name);
        case VariableKind::Float: return ValueAddress(gVariables.floats, name);
        case VariableKind::String: {
            const int32_t index = gVariables.strings.Find(name);
            if (index == 0) return std::nullopt;
            const std::string& text = gVariables.strings[index].value;
            return text.empty() ? 0 : AddressOf(text.data());
        }
        case VariableKind::Area: {
            const int32_t index = gVariables.areas.Find(name);
            if (index == 0) return std::nullopt;
            return AddressOf(gVariables.areas[index].bytes);
        }
    }
    return std::nullopt;
}

// Token 50. The argument is a name, not an expression: it is not evaluated. Elements of
// arrays come with the array table; until then they are undeclared names.
void FuncVarAddress(const TParStack&, bool& handled) {
    handled = true;
    std::string_view& rest = gInterpreter.lineRest;
    const size_t close = rest.find(')');
    std::string name(TrimBlanks(rest.substr(0, close)));
    rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
    UpperName(name);
    if (ContainsMemberPath(name)) {
        FailEvaluation(kInvalidFunctionValue);
        return;
    }
    const std::optional<int32_t> address = ScalarAddress(name);
    if (!address) {
        FailEvaluation(kNotDeclared, name);
        return;
    }
    gResult.resultInt = *address;
    gResult.resultType = ValueType::Long;
    FormatInteger(*address, gResult.Text());
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::VarAddress, FuncVarAddress},
};

}  // namespace

std::span<const FunctionBinding> VariableAddressBindings() { return kBindings; }

}  // namespace tandel
