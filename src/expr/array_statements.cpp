// The statements on whole arrays: MAT, resizing a dynamic array, resetting variables.
#include "expr/array_statements.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "expr/array_tables.h"
#include "expr/evaluator.h"
#include "expr/name_case.h"
#include "expr/operand_scanner.h"
#include "expr/result_registers.h"
#include "expr/variable_tables.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kBadIdentifier = 122;
constexpr int32_t kInvalidMatrixOperator = 156;
constexpr int32_t kDivisionByZero = 201;
constexpr int32_t kNotDeclared = 215;
constexpr int32_t kNegativeElements = 231;
constexpr int32_t kAreaWithoutMemory = 243;
constexpr int32_t kNotOnObjects = 272;
constexpr int32_t kNoMatrixAssignment = 287;
constexpr int32_t kArrayKindsDiffer = 289;
constexpr int32_t kSourceDoesNotFit = 290;
constexpr int32_t kDynamicInMat = 292;

// Hands out a reference, so callers consume the interpreter's shared line rest in place.
std::string_view& LineRest() { return gInterpreter.lineRest; }

// A whole-array operand of MAT, which must be a fixed array; 0 after an error.
int32_t ReadMatrixOperand(const TParStack& context, char delimiter) {
    EvaluateExpression(context, delimiter, EvalMode::Array);
    if (gResult.failed) return 0;
    const int32_t index = gResult.resultInt;
    // Dynamic arrays are refused with 292 because the element loops below address the fixed pool
    // through `position` and `count`.
    if (!gArrays.arrays[index].dynamic) return index;
    RaiseError(kDynamicInMat, gArrays.arrays[index].name);
    return 0;
}

// One element combined with one operand; false after error 287 or 201.
bool Combine(std::string& element, const std::string& operand, char op) {
    // Texts know only '=' and '+' (concatenation); any other operator fails with 287, which ends
    // the caller's element loop.
    if (op == '=') element = operand;
    else if (op == '+') element += operand;
    else return FailEvaluation(kNoMatrixAssignment);
    return true;
}

bool Combine(double& element, double operand, char op) {
    switch (op) {
        case '=': element = operand; return true;
        case '+': element += operand; return true;
        case '-': element -= operand; return true;
        case '*': element *= operand; return true;
        default:
            // Reached for '/' only, since StmtMat admits just "*+-/="; a zero divisor fails before
            // this element changes, while elements combined earlier keep their new values.
            if (operand == 0.0) return FailEvaluation(kDivisionByZero);
            element /= operand;
            return true;
    }
}

// Integers wrap at 32 bits; division truncates toward zero.
bool Combine(int32_t& element, int32_t operand, char op) {
    // Adding, subtracting and multiplying the unsigned copy wraps instead of overflowing:
    // 2147483647 + 1 gives -2147483648.
    const uint32_t left = uint32_t(element);
    switch (op) {
        case '=': element = operand; return true;
        case '+': element = int32_t(left + uint32_t(operand)); return true;
        case '-': element = int32_t(left - uint32_t(operand)); return true;
        case '*': element = int32_t(left * uint32_t(operand)); return true;
        default:
            if (operand == 0) return FailEvaluation(kDivisionByZero);
            // Dividing -2147483648 by -1 would overflow, so -1 negates through unsigned arithmetic
            // and -2147483648 stays -2147483648.
            element = operand == -1 ? int32_t(0u - left) : element / operand;
            return true;
    }
}

// The operand of a value MAT in the form of the element kind.
const auto& ValueOperand(const std::string&) { return gResult.Text(); }
// The element's type picks the result register: text for strings, the float register for floats,
// the integer register for both integer kinds.
const auto& ValueOperand(double) { return gResult.resultFloat; }
const auto& ValueOperand(int32_t) { return gResult.resultInt; }

// Walks the fixed array's slice of its pool, stopping at the first failing Combine; an area kind
// is not visited, so it raises 287.
void ApplyValue(const TVarArr& target, char op) {
    const bool applied = VisitStore(target.kind, [&](auto& store) {
        const auto first = store.pool.begin() + target.position;
        for (auto element = first; element != first + target.count; ++element) {
            if (!Combine(*element, ValueOperand(*element), op)) return;
        }
    });
    if (!applied) RaiseError(kNoMatrixAssignment);
}

void ApplyArray(const TVarArr& target, const TVarArr& source, char op) {
    // The warning does not stop the statement: only min(target, source) elements are combined, so
    // a 4-element target with a 10-element source changes elements 0 to 3, and a longer target
    // keeps its extra elements.
    if (target.count < source.count) RaiseWarning(kSourceDoesNotFit);
    const int32_t count = std::min(target.count, source.count);
    const bool applied = VisitStore(target.kind, [&](auto& store) {
        for (int32_t n = 0; n < count; ++n) {
            // Both operands come from one store because StmtMat has already checked that the kinds
            // agree; target and source may be the same array.
            if (!Combine(store.Fixed(target, n), store.Fixed(source, n), op)) return;
        }
    });
    if (!applied) RaiseError(kNoMatrixAssignment);
}

// Token 57: MAT a[] op value, or MAT a[] op b[].
void StmtMat(TParStack& context) {
    const int32_t target = ReadMatrixOperand(context, kSingleOperand);
    if (target == 0) return;
    // The operator is the delimiter that ended the first operand.
    const char op = gResult.lastDelimiter;
    if (std::string_view("*+-/=").find(op) == std::string_view::npos)
        return RaiseError(kInvalidMatrixOperator, std::string_view(&op, 1));
    // Decides the form by the rest of the line: ending in "[]" it is read as a second array,
    // otherwise it is a value evaluated once and applied to every element.
    if (!TrimBlanks(LineRest()).ends_with("[]")) {
        EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
        if (!gResult.failed) ApplyValue(gArrays.arrays[target], op);
        return;
    }
    const int32_t source = ReadMatrixOperand(context, kToLineEnd);
    if (source == 0) return;
    if (gArrays.arrays[source].kind != gArrays.arrays[target].kind)
        return RaiseError(kArrayKindsDiffer, gArrays.arrays[source].name);
    ApplyArray(gArrays.arrays[target], gArrays.arrays[source], op);
}

// Token 209: array reference, new length.
void StmtResizeArray(TParStack& context) {
    // The array reference ends at the comma; the new length follows to the line end.
    EvaluateExpression(context, ',', EvalMode::Array);
    if (gResult.failed) return;
    const int32_t index = gResult.resultInt;
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    if (gResult.failed) return;
    const TVarArr& array = gArrays.arrays[index];  // after the evaluation, which may enlarge the table
    // Only dynamic arrays change their length; a negative one would give no valid list.
    if (!array.dynamic || gResult.resultInt < 0) return RaiseError(kNegativeElements);
    // Growing appends empty texts or zeros, shrinking drops trailing elements.
    VisitStore(array.kind, [&](auto& store) { store.List(array).resize(size_t(gResult.resultInt)); });
}

// Object areas are refused with 272; otherwise all `size` bytes are zeroed, and the memory and its
// size are kept.
bool ClearArea(TVarPtr& area, std::string_view name) {
    if (area.kind == 'o') return FailEvaluation(kNotOnObjects, name);
    if (!area.bytes) return FailEvaluation(kAreaWithoutMemory);
    std::memset(area.bytes, 0, size_t(area.size));
    return true;
}

// Dynamic lists are emptied to length 0 and fixed slices reset to the default element; for an area
// array each area is zeroed in turn, and the first failure stops with the earlier ones already
// cleared.
bool ClearArray(std::string_view name) {
    const int32_t index = gArrays.arrays.Find(name);
    if (index == 0) return FailEvaluation(kNotDeclared, name);
    const TVarArr& array = gArrays.arrays[index];
    const bool cleared = VisitStore(array.kind, [&](auto& store) {
        using Element = typename std::decay_t<decltype(store.pool)>::value_type;
        if (array.dynamic) {
            store.List(array).clear();
            return;
        }
        std::fill_n(store.pool.begin() + array.position, array.count, Element{});
    });
    if (cleared) return true;
    for (int32_t n = 0; n < array.count; ++n) {
        if (!ClearArea(gArrays.areas[size_t(array.position + n)], name)) return false;
    }
    return true;
}

template <class Table>
bool ClearScalar(Table& table, std::string_view name) {
    const int32_t index = table.Find(name);
    if (index == 0) return FailEvaluation(kNotDeclared, name);
    // Value-initialisation gives "", 0.0 or 0 according to the table.
    table[index].value = {};
    return true;
}

bool ClearVariable(std::string_view name) {
    // The last character picks the table; any other character is taken for an area name.
    // ReadResetName has already rejected an empty name.
    switch (name.back()) {
        case '$': return ClearScalar(gVariables.strings, name);
        case '!': return ClearScalar(gVariables.floats, name);
        case '&': return ClearScalar(gVariables.longs, name);
        case '%': return ClearScalar(gVariables.ints, name);
        default: {
            const int32_t index = gVariables.areas.Find(name);
            if (index == 0) return FailEvaluation(kNotDeclared, name);
            return ClearArea(gVariables.areas[index], name);
        }
    }
}

// Token 61: a list of variables and arrays, each set to empty, 0.0 or 0.
void StmtResetVariables(TParStack&) {
    std::string name;
    bool isArray = false;
    // Each pass consumes one name and its comma; the first failure stops the statement, and names
    // before it stay cleared.
    do {
        if (!ReadResetName(name, isArray)) return;
        if (!(isArray ? ClearArray(name) : ClearVariable(name))) return;
    } while (!LineRest().empty());
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::Mat, StmtMat},
    {StatementToken::ResizeArray, StmtResizeArray},
    {StatementToken::ResetVariables, StmtResetVariables},
};

}  // namespace

bool ReadResetName(std::string& name, bool& isArray) {
    std::string_view& rest = LineRest();
    const size_t comma = FindListComma(rest);
    // A comma at the very start with more text behind it means an empty name; an empty rest passes
    // here but gives an empty name, which the suffix check below rejects.
    if (comma == 0 && !rest.empty()) return FailEvaluation(kBadIdentifier);
    name.assign(TrimBlanks(rest.substr(0, comma)));
    // Without a comma the whole rest is taken, leaving it empty, which ends the caller's loop.
    rest = comma == rest.size() ? std::string_view() : rest.substr(comma + 1);
    UpperName(name);
    // For example " x%[] , y$" gives the name "X%" with isArray set and leaves " y$" as the rest.
    isArray = name.ends_with(']');
    if (isArray) {
        const size_t open = name.find('[');
        // A '[' at position 0 means there is no name before the brackets.
        if (open == 0) return FailEvaluation(kBadIdentifier, name);
        name.resize(open);
    }
    VariableKind kind;
    // The last character must be a type character, and a blank inside means two words, not one
    // name.
    if (name.empty() || !KindOfSuffix(name.back(), kind) || Contains(name, " "))
        return FailEvaluation(kBadIdentifier, name);
    return true;
}

std::span<const StatementBinding> ArrayStatementBindings() { return kBindings; }

}  // namespace tandel
