// The array table: declaring, binding and addressing arrays.
#include "expr/array_tables.h"

#include "expr/evaluator.h"
#include "expr/operator_stack.h"
#include "expr/result_registers.h"
#include "interp/registers.h"

namespace tandel {

// The one array state, shared by the evaluator and all array statements.
ArrayStores gArrays;

namespace {

constexpr int32_t kBadIdentifier = 122;
constexpr int32_t kDeclaredTwice = 147;
constexpr int32_t kDynamicAreaArray = 148;
constexpr int32_t kDynamicIsOneDimensional = 149;
constexpr int32_t kWrongParameterType = 216;
constexpr int32_t kNegativeElements = 231;
constexpr int32_t kNoSuchElement = 233;
constexpr int32_t kTooManyDimensions = 254;

// Passing scopeMark limits the duplicate check to the innermost procedure's declarations.
bool DeclaredInScope(std::string_view name) { return gArrays.arrays.Find(name, gArrays.scopeMark) != 0; }

template <class Element>
void AppendToPool(std::vector<Element>& pool, TVarArr& array) {
    // Set before the pool grows, so it points to the first new slot: a pool of 5 plus a 3-element
    // array gives position 5 and a pool of 8.
    array.position = int32_t(pool.size());
    pool.resize(pool.size() + size_t(array.count));  // cleared: "", 0.0, 0 or an area without memory
}

void AppendFixedElements(TVarArr& array) {
    // Area kinds are not visited by VisitStore, so they fall through to the area pool.
    if (!VisitStore(array.kind, [&array](auto& store) { AppendToPool(store.pool, array); }))
        AppendToPool(gArrays.areas, array);
}

bool DeclareFixed(const TParStack& context, TVarArr& array, std::string_view dimensions) {
    ArrayIndices maxima{};
    if (!EvaluateIndexList(context, dimensions, maxima)) return false;
    if (maxima[0] < 0 || maxima[1] < 0 || maxima[2] < 0) return FailEvaluation(kNegativeElements);
    array.max1 = maxima[0];
    array.max2 = maxima[1];
    array.max3 = maxima[2];
    // Dimensions are maxima, not counts: maxima (2, 3) hold 3 × 4 = 12 elements, and an unused
    // dimension stays 0, giving a factor of 1.
    array.count = (array.max1 + 1) * (array.max2 + 1) * (array.max3 + 1);
    AppendFixedElements(array);
    return true;
}

bool DeclareDynamic(TVarArr& array) {
    // Set before the kind check; on an area kind VisitStore returns false and the caller discards
    // this entry.
    array.dynamic = true;
    return VisitStore(array.kind, [&array](auto& store) {
        array.position = int32_t(store.lists.size());
        store.lists.emplace_back();
    });
}

}  // namespace

bool EvaluateIndexList(const TParStack& context, std::string_view text, ArrayIndices& indices) {
    // Missing dimensions stay 0.
    indices = {0, 0, 0};
    std::string_view& rest = gInterpreter.lineRest;
    const std::string_view savedRest = rest;
    const char savedDelimiter = gResult.lastDelimiter;
    const int32_t savedFloor = gOperators.operatorFloor;
    // Raising the floor to the current top makes the nested evaluation a level of its own, so
    // operators still pending in the enclosing expression are not popped by it; everything is
    // restored afterwards, whether it failed or not.
    gOperators.operatorFloor = gOperators.operatorTop;
    rest = text;
    bool ok = true;
    for (size_t n = 0; ok && !rest.empty(); ++n) {
        if (n == indices.size()) {
            ok = FailEvaluation(kTooManyDimensions);
            break;
        }
        EvaluateExpression(context, ',', EvalMode::AnyType);
        ok = !gResult.failed;
        indices[n] = gResult.resultInt;
    }
    gOperators.operatorFloor = savedFloor;
    rest = savedRest;
    gResult.lastDelimiter = savedDelimiter;
    return ok;
}

bool SplitIndexedName(std::string_view text, std::string_view& name, std::string_view& indexText) {
    const size_t open = text.find('[');
    if (open == std::string_view::npos || !text.ends_with(']')) return FailEvaluation(kBadIdentifier, text);
    name = text.substr(0, open);
    // "A[1,2]" gives the name "A" and the index text "1,2"; "A[]" gives an empty index text, which
    // callers take for the whole array.
    indexText = text.substr(open + 1, text.size() - open - 2);
    return true;
}

int32_t ElementCount(const TVarArr& array) {
    if (!array.dynamic) return array.count;
    int32_t count = 0;
    VisitStore(array.kind, [&](auto& store) { count = int32_t(store.List(array).size()); });
    return count;
}

bool ElementNumber(const TVarArr& array, const ArrayIndices& indices, bool growing, int32_t& linear) {
    const auto [i, j, k] = indices;
    if (array.dynamic) {
        // A dynamic array has one index only; `growing` lets writes name any index at or past the
        // end.
        if (j + k > 0) return FailEvaluation(kDynamicIsOneDimensional);
        if (i < 0 || (i >= ElementCount(array) && !growing)) return FailEvaluation(kNoSuchElement);
        linear = i;
        return true;
    }
    if (i < 0 || j < 0 || k < 0 || i > array.max1 || j > array.max2 || k > array.max3)
        return FailEvaluation(kNoSuchElement);
    // The first index varies fastest: with maxima (2, 3, 0), indices (1, 2, 0) give 1 + 3 × 2 = 7.
    linear = i + (array.max1 + 1) * (j + k * (array.max2 + 1));
    return true;
}

bool DeclareArray(const TParStack& context, std::string name, char kind, std::string_view dimensions) {
    if (DeclaredInScope(name)) return FailEvaluation(kDeclaredTwice, name);
    TVarArr array;
    array.kind = kind;
    if (dimensions == "*") {
        if (!DeclareDynamic(array)) return FailEvaluation(kDynamicAreaArray, name);
    } else if (!DeclareFixed(context, array, dimensions)) {
        return false;
    }
    // The name is moved in only after the elements were placed, so a failed declaration adds no
    // entry.
    array.name = std::move(name);
    gArrays.arrays.Append(std::move(array));
    return true;
}

bool BindArray(std::string name, char kind, int32_t source) {
    // `source` is an array-table index; it must exist and have the same kind.
    if (source < 1 || source > gArrays.arrays.Count() || gArrays.arrays[source].kind != kind)
        return FailEvaluation(kWrongParameterType, name + "[]");
    if (DeclaredInScope(name)) return FailEvaluation(kDeclaredTwice, name + "[]");
    // The copy keeps `position`, so both entries address the same pool slice or list, and writes
    // through either are seen through both.
    TVarArr array = gArrays.arrays[source];
    array.name = std::move(name);
    gArrays.arrays.Append(std::move(array));
    return true;
}

}  // namespace tandel
