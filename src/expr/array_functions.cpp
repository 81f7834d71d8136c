// The functions on whole arrays: splitting a text into one, searching one, and copying
// between arrays and the runtime's item list.
#include "expr/array_functions.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "expr/array_tables.h"
#include "expr/conversions.h"
#include "expr/function_arguments.h"
#include "expr/input_storing.h"
#include "expr/result_registers.h"
#include "expr/separated_text.h"
#include "expr/temporary_arrays.h"
#include "gui/function_results.h"
#include "gui/item_list.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kUnknownArrayKind = 277;
constexpr int32_t kArrayDoesNotFit = 282;
constexpr int32_t kNoAreaArray = 283;

// A whole-array argument (`name[]` or a split's result): its array-table index, 0 after an error.
int32_t ReadArrayArgument(const TParStack& context) {
    return ReadArgument(context, EvalMode::Array) ? gResult.resultInt : 0;
}

// Token 141: s, sep; the parts as a temporary dynamic string array.
void FuncSplit(const TParStack& context, bool& handled) {
    std::string text;
    std::string separator;
    if (!ReadText(context, text) || !ReadText(context, separator)) return;
    std::vector<std::string> parts;
    for (std::string_view part : SplitParts(text, separator)) parts.emplace_back(part);
    gResult.resultInt = MakeTemporaryArray(std::move(parts));
    gResult.resultType = ValueType::Array;
    handled = true;
}

// The sought value in the form the array's elements have.
struct SoughtValue {
    std::string text;
    double number = 0.0;
    int32_t integer = 0;
    bool fractional = false;  // a float value, which an integer element equals only when whole
};

bool ReadSoughtValue(const TParStack& context, char kind, SoughtValue& value) {
    if (kind == '$') return ReadText(context, value.text);
    if (!ReadArgument(context, EvalMode::AnyType)) return false;
    value.fractional = gResult.resultType == ValueType::Float;
    value.number = value.fractional ? gResult.resultFloat : double(gResult.resultInt);
    value.integer = gResult.resultInt;
    return true;
}

bool Equals(const std::string& element, const SoughtValue& value) { return element == value.text; }
bool Equals(double element, const SoughtValue& value) { return element == value.number; }
bool Equals(int32_t element, const SoughtValue& value) {
    return value.fractional ? double(element) == value.number : element == value.integer;
}

// The first element at or after `start` that equals the value, -1 when none.
template <class Element>
int32_t FindElement(ElementStore<Element>& store, const TVarArr& array, const SoughtValue& value, int32_t start) {
    const int32_t count = ElementCount(array);
    for (int32_t n = std::max(start, 0); n < count; ++n) {
        const Element& element = array.dynamic ? store.List(array)[size_t(n)] : store.Fixed(array, n);
        if (Equals(element, value)) return n;
    }
    return -1;
}

// Token 142: array[], value [, start].
void FuncArrayFind(const TParStack& context, bool& handled) {
    const int32_t index = ReadArrayArgument(context);
    if (index == 0) return;
    const char kind = gArrays.arrays[index].kind;
    if (kind == '#') return void(FailEvaluation(kNoAreaArray));
    SoughtValue value;
    int32_t start = 0;
    if (!ReadSoughtValue(context, kind, value)) return;
    if (ArgumentFollows() && !ReadInteger(context, start)) return;
    int32_t found = -1;
    VisitStore(kind, [&](auto& store) { found = FindElement(store, gArrays.arrays[index], value, start); });
    ReleaseIfTemporary(index);
    GiveIntegerResult(found);
    handled = true;
}

void StoreEntry(std::string& element, const std::string& entry) { element = entry; }
void StoreEntry(double& element, const std::string& entry) { element = DecimalOfLine(entry); }
void StoreEntry(int32_t& element, const std::string& entry) { element = NumbersOfString(entry).integer; }

// Token 216: array[]; the item-list entries into the elements of the same index. A dynamic
// array grows to the list's length; a shorter fixed one takes what fits (warning 282).
void FuncArrayFromList(const TParStack& context, bool& handled) {
    const int32_t index = ReadArrayArgument(context);
    if (index == 0) return;
    const TVarArr& array = gArrays.arrays[index];
    if (array.kind == '#') return void(FailEvaluation(kNoAreaArray));
    const std::vector<std::string>& entries = gItemList.Entries();
    int32_t copied = int32_t(entries.size());
    if (!array.dynamic && array.count < copied) {
        RaiseWarning(kArrayDoesNotFit);
        copied = array.count;
    }
    const bool known = VisitStore(array.kind, [&](auto& store) {
        for (int32_t n = 0; n < copied; ++n) StoreEntry(WritableElement(store, array, n), entries[size_t(n)]);
    });
    if (!known) return void(FailEvaluation(kUnknownArrayKind, std::string(1, array.kind)));
    GiveIntegerResult(copied);
    handled = true;
}

// An element as PRINT writes it; an area element as the address of its block.
std::string ElementText(const std::string& element) { return element; }
std::string ElementText(double element) {
    std::string text;
    FormatFloat(element, text);
    return text;
}
std::string ElementText(int32_t element) {
    std::string text;
    FormatInteger(element, text);
    return text;
}
std::string ElementText(const TVarPtr& area) { return std::to_string(uint32_t(uintptr_t(area.bytes))); }

template <class Element>
int32_t AppendElements(const std::vector<Element>& elements, size_t first, int32_t count) {
    for (int32_t n = 0; n < count; ++n) {
        if (!AppendItemOrRaise(ElementText(elements[first + size_t(n)]))) return n;
    }
    return count;
}

// Token 219: array[]; every element appended to the item list as text. A full list stops it
// with error 232.
void FuncListFromArray(const TParStack& context, bool& handled) {
    const int32_t index = ReadArrayArgument(context);
    if (index == 0) return;
    const TVarArr& array = gArrays.arrays[index];
    const int32_t count = ElementCount(array);
    int32_t appended = 0;
    const bool numberOrText = VisitStore(array.kind, [&](auto& store) {
        appended = array.dynamic ? AppendElements(store.List(array), 0, count)
                                 : AppendElements(store.pool, size_t(array.position), count);
    });
    if (!numberOrText) appended = AppendElements(gArrays.areas, size_t(array.position), count);
    ReleaseIfTemporary(index);
    GiveIntegerResult(appended);
    handled = true;
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::Split, FuncSplit},
    {FunctionToken::ArrayFind, FuncArrayFind},
    {FunctionToken::ArrayFromList, FuncArrayFromList},
    {FunctionToken::ListFromArray, FuncListFromArray},
};

}  // namespace

std::span<const FunctionBinding> ArrayFunctionBindings() { return kBindings; }

}  // namespace tandel
