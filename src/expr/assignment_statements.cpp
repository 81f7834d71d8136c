// The statements that store values: assignment, increment and decrement.
#include "expr/assignment_statements.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "expr/area_entries.h"
#include "expr/area_statements.h"
#include "expr/array_tables.h"
#include "expr/assignment_targets.h"
#include "expr/evaluator.h"
#include "expr/member_resolver.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "expr/temporary_arrays.h"
#include "expr/variable_tables.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kUnexpected = 0;
constexpr int32_t kIntegerVariableExpected = 103;
constexpr int32_t kTooFewParameters = 212;
constexpr int32_t kNotDeclared = 215;
constexpr int32_t kNoArrayAssignment = 291;
constexpr int32_t kArrayTypeMismatch = 294;

// Hands out a reference to the shared line rest, which the evaluations below consume.
std::string_view& LineRest() { return gInterpreter.lineRest; }

// A string target takes a list: the items' texts joined, with a blank after an item that a
// comma ended (a semicolon joins directly).
bool EvaluateStringList(const TParStack& context, bool blankAfterLastComma, std::string& text) {
    // Cleared first, so the loop ends only when an item of this list sets it.
    gResult.argsExhausted = false;
    do {
        EvaluateExpression(context, kPrintMode, EvalMode::AnyType);
        if (gResult.failed) return false;
        text += gResult.Text();
        // `a$ = "x", "y"` gives "x y" and `a$ = "x"; "y"` gives "xy"; a trailing comma adds a
        // blank only when blankAfterLastComma is set, because the rest is then empty.
        if (gResult.lastDelimiter == ',' && (blankAfterLastComma || !LineRest().empty())) text += ' ';
    } while (!gResult.argsExhausted);
    return true;
}

// Strings land in `text`; numbers stay in the result registers.
bool EvaluateValue(const TParStack& context, char kind, bool elementTarget, std::string& text) {
    // `elementTarget` becomes blankAfterLastComma, so an element keeps the blank after a trailing
    // comma that a scalar drops.
    if (kind == '$') return EvaluateStringList(context, elementTarget, text);
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    return !gResult.failed;
}

// The swap moves the evaluated text into the slot; the buffer is left holding the old value, which
// is discarded.
void StoreValue(std::string& slot, std::string& text) { slot.swap(text); }
void StoreValue(double& slot, std::string&) { slot = gResult.resultFloat; }
// This overload serves both the integer and the long tables.
void StoreValue(int32_t& slot, std::string&) { slot = gResult.resultInt; }

template <class Table>
void StoreScalar(Table& table, const std::string& target, const ValueReader& readValue) {
    std::string text;
    // The value is evaluated before the lookup, so an undeclared target still runs the evaluation
    // and only then raises 215.
    if (!readValue(target.back(), false, text)) return;
    const int32_t index = table.Find(target);
    if (index == 0) return RaiseError(kNotDeclared, target);
    StoreValue(table[index].value, text);
}

void ReportArrayMismatch(const std::string& target) { RaiseError(kArrayTypeMismatch, target); }

bool SameShape(const TVarArr& from, const TVarArr& to) {
    // Only the maxima are compared; equal maxima imply equal counts.
    return from.max1 == to.max1 && from.max2 == to.max2 && from.max3 == to.max3;
}

void CopyArray(int32_t source, const TVarArr& to, const std::string& target) {
    const TVarArr& from = gArrays.arrays[source];
    // Kind and dynamic-ness must agree; fixed arrays also need the same shape.
    if (from.kind != to.kind || from.dynamic != to.dynamic) return ReportArrayMismatch(target);
    if (!to.dynamic && !SameShape(from, to)) return ReportArrayMismatch(target);
    const bool copied = VisitStore(to.kind, [&](auto& store) {
        if (to.dynamic) {
            // A dynamic target's list is replaced as a whole and takes the source's length.
            store.List(to) = store.List(from);
            return;
        }
        const auto first = store.pool.begin() + from.position;
        // The same shape guarantees that the target slice has room for from.count elements.
        std::copy(first, first + from.count, store.pool.begin() + to.position);
    });
    if (!copied) RaiseError(kNoArrayAssignment);
}

// Every element n gets the value evaluated with &Index = n; the first evaluation serves element 0.
void FillArray(const TParStack& context, int32_t index, std::string_view valueText) {
    const char kind = gArrays.arrays[index].kind;
    const int32_t count = ElementCount(gArrays.arrays[index]);
    // The count is taken once, so `a%[] = &Index * 2` fills a 3-element array with 0, 2, 4: each
    // later pass rewinds the rest to the value text and evaluates it again with the new &Index.
    for (int32_t n = 0; n < count; ++n) {
        if (n > 0) {
            gArrays.runningIndex = n;
            LineRest() = valueText;
            EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
            if (gResult.failed) return;
        }
        // Looked up in every pass, because each evaluation may enlarge the array table.
        const TVarArr& array = gArrays.arrays[index];
        if (!VisitStore(kind, [&](auto& store) { StoreValue(WritableElement(store, array, n), gResult.Text()); }))
            return RaiseError(kNoArrayAssignment);
    }
}

void AssignWholeArray(const TParStack& context, std::string_view name, const std::string& target) {
    const int32_t index = gArrays.arrays.Find(name);
    if (index == 0) return RaiseError(kNotDeclared, target);
    const std::string_view valueText = LineRest();
    // &Index is 0 during the first evaluation and is reset to -1 on every path after the lookup,
    // including a failed fill.
    gArrays.runningIndex = 0;
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    // An array result, such as another array or a split's temporary, is copied and then released;
    // any other value fills the elements.
    if (!gResult.failed && gResult.resultType == ValueType::Array) {
        const int32_t source = gResult.resultInt;
        CopyArray(source, gArrays.arrays[index], target);
        ReleaseIfTemporary(source);
    } else if (!gResult.failed) {
        FillArray(context, index, valueText);
    }
    gArrays.runningIndex = -1;
}

void StoreElement(const TParStack& context, const std::string& target, const ValueReader& readValue) {
    std::string_view name;
    std::string_view indexText;
    if (!SplitIndexedName(target, name, indexText)) return;
    ArrayIndices indices;
    if (!EvaluateIndexList(context, indexText, indices)) return;
    const int32_t index = gArrays.arrays.Find(name);
    if (index == 0) return RaiseError(kNotDeclared, target);
    int32_t linear = 0;
    // Growing is allowed, so writing element 5 of a 3-element dynamic list makes WritableElement
    // extend it to 6, with empty slots between.
    if (!ElementNumber(gArrays.arrays[index], indices, true, linear)) return;
    const char kind = gArrays.arrays[index].kind;
    std::string text;
    if (!readValue(kind, true, text)) return;
    // Looked up again: the evaluation may have enlarged the array table.
    const TVarArr& array = gArrays.arrays[index];
    if (!VisitStore(kind, [&](auto& store) { StoreValue(WritableElement(store, array, linear), text); }))
        RaiseError(kUnexpected, target);  // elements of area arrays come with the memory areas
}

std::string TargetName(std::string_view text) {
    // Trimmed and passed through UpperVarName, so lookups and the kept cache see one spelling of
    // the name.
    std::string target(TrimBlanks(text));
    UpperVarName(target);
    return target;
}

// A variable of the four scalar tables by its name alone: no element, area or member.
bool IsPlainScalar(const std::string& target) {
    // Elements, member paths, leading dots and area names all need their own stores, so only a
    // name ending in a type character qualifies.
    if (target.empty() || target.ends_with(']') || target.starts_with('.') || ContainsMemberPath(target) ||
        NamesArea(target))
        return false;
    const char suffix = target.back();
    return suffix == '%' || suffix == '&' || suffix == '!' || suffix == '$';
}

// The entry the line's name found before, while its table keeps the stamp of that time; the
// name is looked up again otherwise, as for a target met the first time.
template <class Table>
void StoreKeptScalar(Table& table, std::string_view line, ScalarTarget kept, std::string& text) {
    // `kept` is a copy, so the refreshed index and stamp reach the cache only through the Keep
    // call below.
    FoundVariable& found = kept.variable;
    // A changed stamp means the table has changed since the index was found, so the index may be
    // stale.
    if (found.stamp != table.Stamp()) {
        const std::string target = TargetName(line.substr(0, kept.equals));
        found.index = table.Find(target);
        if (found.index == 0) return RaiseError(kNotDeclared, target);
        found.stamp = table.Stamp();
        gScalarTargets.Keep(line, kept);
    }
    StoreValue(table[found.index].value, text);
}

// The evaluation may run other lines whose targets take this one's slot, so the target is
// taken by value.
void AssignKeptScalar(const TParStack& context, std::string_view line, ScalarTarget kept) {
    // The kept offset skips the target and its '=' without searching again.
    LineRest().remove_prefix(kept.equals + 1);
    std::string text;
    if (!EvaluateValue(context, kept.variable.kind, false, text)) return;
    // The default case serves '%' targets.
    switch (kept.variable.kind) {
        case '$': return StoreKeptScalar(gVariables.strings, line, kept, text);
        case '!': return StoreKeptScalar(gVariables.floats, line, kept, text);
        case '&': return StoreKeptScalar(gVariables.longs, line, kept, text);
        default: return StoreKeptScalar(gVariables.ints, line, kept, text);
    }
}

// Token 206: target = value.
void StmtAssignment(TParStack& context) {
    std::string_view& rest = LineRest();
    const std::string_view line = rest;
    // A line met before skips the parsing below.
    if (const ScalarTarget* kept = gScalarTargets.Find(line)) return AssignKeptScalar(context, line, *kept);
    // The first '=' splits the line, so a target cannot contain '='.
    const size_t equals = rest.find('=');
    if (equals == std::string_view::npos) return RaiseError(kTooFewParameters);
    const std::string target = TargetName(rest.substr(0, equals));
    rest.remove_prefix(equals + 1);
    // Kept before the value is evaluated, with zero index and stamp fields; StoreKeptScalar looks
    // the name up whenever that stamp differs from the table's.
    if (IsPlainScalar(target)) gScalarTargets.Keep(line, {equals, {target.back(), 0, 0}});
    if (target.ends_with(']')) {
        std::string_view name;
        std::string_view indexText;
        if (!SplitIndexedName(target, name, indexText)) return;
        // An empty index list assigns the whole array.
        if (indexText.empty()) return AssignWholeArray(context, name, target);
    }
    // An area name without a member path goes to StoreArea.
    if (NamesArea(target) && !ContainsMemberPath(target)) return StoreArea(context, target);
    StoreIntoTarget(context, target, [&context](char kind, bool elementTarget, std::string& text) {
        return EvaluateValue(context, kind, elementTarget, text);
    });
}

template <class Table>
void StepInteger(Table& table, const std::string& name, uint32_t step) {
    const int32_t index = table.Find(name);
    if (index == 0) return RaiseError(kNotDeclared, name);
    // The sum is taken unsigned, so it wraps at 32 bits instead of overflowing.
    table[index].value = int32_t(uint32_t(table[index].value) + step);
}

// INC and DEC: name [, amount], on integer and long variables, wrapping at 32 bits.
void StepVariable(const TParStack& context, bool decrement) {
    std::string_view& rest = LineRest();
    const size_t comma = rest.find(',');
    std::string name(TrimBlanks(rest.substr(0, comma)));
    UpperVarName(name);
    uint32_t amount = 1;
    // The amount is optional and defaults to 1.
    if (comma != std::string_view::npos) {
        rest.remove_prefix(comma + 1);
        EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
        if (gResult.failed) return;
        amount = uint32_t(gResult.resultInt);
    }
    // Decrementing adds the two's complement: DEC x%, 3 gives the step 0xFFFFFFFD, and the
    // wrapping add yields x - 3.
    const uint32_t step = decrement ? 0u - amount : amount;
    // Only integer and long names are accepted; everything else raises 103.
    if (name.ends_with('%')) return StepInteger(gVariables.ints, name, step);
    if (name.ends_with('&')) return StepInteger(gVariables.longs, name, step);
    RaiseError(kIntegerVariableExpected);
}

void StmtIncrement(TParStack& context) { StepVariable(context, false); }
void StmtDecrement(TParStack& context) { StepVariable(context, true); }

constexpr StatementBinding kBindings[] = {
    {StatementToken::Assignment, StmtAssignment},
    {StatementToken::Increment, StmtIncrement},
    {StatementToken::Decrement, StmtDecrement},
};

}  // namespace

void StoreIntoTarget(const TParStack& context, const std::string& target, const ValueReader& readValue) {
    // Elements are tried first, then member paths, then scalars by their type character.
    if (target.ends_with(']')) return StoreElement(context, target, readValue);
    if (ContainsMemberPath(target) || target.starts_with('.')) return StoreMemberValue(context, target, readValue);
    if (target.empty()) return RaiseError(kUnexpected, target);
    switch (target.back()) {
        case '$': return StoreScalar(gVariables.strings, target, readValue);
        case '!': return StoreScalar(gVariables.floats, target, readValue);
        case '&': return StoreScalar(gVariables.longs, target, readValue);
        case '%': return StoreScalar(gVariables.ints, target, readValue);
        default: return RaiseError(kUnexpected, target);  // areas come with the memory areas
    }
}

std::span<const StatementBinding> AssignmentStatementBindings() { return kBindings; }

}  // namespace tandel
