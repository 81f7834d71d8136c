// The kind of an argument of the current procedure call, as a procedure asks for it.
#include "expr/parameter_type_function.h"

#include <string>

#include "expr/array_tables.h"
#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "interp/call_stack.h"

namespace tandel {
namespace {

constexpr int32_t kNoSuchParameter = 285;

// Integer arrays answer "&" like integer values: a procedure can treat both alike.
char ElementKindText(char kind) { return kind == '%' ? '&' : kind; }

// "[]" for a dynamic array, else the maxima above 0 between brackets ("[4,2]").
std::string ArrayShapeText(const TVarArr& array) {
    std::string text = "[";
    if (!array.dynamic) {
        for (int32_t maximum : {array.max1, array.max2, array.max3}) {
            if (maximum <= 0) continue;
            if (text.size() > 1) text += ',';
            text += std::to_string(maximum);
        }
    }
    return text + "]";
}

std::string ArgumentKindText(const TParStack& context, int32_t slot) {
    const char areaKind = context.kinds[size_t(slot)];
    if (areaKind == 'b' || areaKind == 'o' || areaKind == 's') return std::string(1, areaKind);
    switch (ValueType(context.types[size_t(slot)])) {
        case ValueType::String: return "$";
        case ValueType::Float: return "!";
        case ValueType::Array: {
            const int32_t index = context.integers[size_t(slot)];
            // An array the call named may have gone with a procedure that returned since.
            if (index < 1 || index > gArrays.arrays.Count()) return "[]";
            const TVarArr& array = gArrays.arrays[index];
            return ElementKindText(array.kind) + ArrayShapeText(array);
        }
        default: return "&";
    }
}

// Token 221: n; slots 1 .. the argument count of the latest call.
void FuncParamType(const TParStack& context, bool& handled) {
    int32_t n = 0;
    if (!ReadInteger(context, n)) return;
    if (n < 1 || n > gCalls.parameterCount) return void(FailEvaluation(kNoSuchParameter));
    GiveStringResult(ArgumentKindText(context, n));
    handled = true;
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::ParamType, FuncParamType},
};

}  // namespace

std::span<const FunctionBinding> ParameterTypeFunctionBindings() { return kBindings; }

}  // namespace tandel
