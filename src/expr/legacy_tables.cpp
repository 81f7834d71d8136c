// The four fixed tables of the early language, sized by DIM%, DIM&, DIM! and DIM$.
#include "expr/legacy_tables.h"

#include <string>
#include <vector>

#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "interp/errors.h"

namespace tandel {
namespace {

// The error numbers of a read past the table, a store past it and a negative size, raised by
// FuncRead, StmtStore and StmtSize.
constexpr int32_t kTooFewElements = 206;
constexpr int32_t kBeyondBounds = 207;
constexpr int32_t kNegativeElements = 231;

// A table is unsized while it holds no element; sizing gives it elements 0..n.
template <class Element>
struct LegacyTable {
    // Empty until sized; DIM n leaves n + 1 elements, indices 0..n.
    std::vector<Element> elements;
    // Each table raises its own number on a second sizing: 116 to 119.
    int32_t sizedTwiceError;
    // The type FuncRead reports for the table's elements.
    ValueType type;
};

// The tables are namespace-scope objects so that each can be a template argument of StmtSize,
// StmtStore and FuncRead.
LegacyTable<int32_t> gLegacyInts{{}, 116, ValueType::Int};
LegacyTable<int32_t> gLegacyLongs{{}, 117, ValueType::Long};
LegacyTable<double> gLegacyFloats{{}, 119, ValueType::Float};
LegacyTable<std::string> gLegacyStrings{{}, 118, ValueType::String};

// An unsized table gives -1, so every index fails the bounds test of StmtStore and FuncRead.
int32_t HighestIndex(const auto& table) { return int32_t(table.elements.size()) - 1; }

template <auto& table>
void StmtSize(TParStack& context) {
    // Checked before the size expression is evaluated, so a second DIM evaluates nothing and
    // leaves the table as it was.
    if (!table.elements.empty()) return RaiseError(table.sizedTwiceError);
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    if (gResult.failed) return;
    if (gResult.resultInt < 0) return RaiseError(kNegativeElements);
    // A size of 10 gives 11 elements; 0 gives one. Adding in size_t keeps resultInt at its largest
    // from overflowing.
    table.elements.resize(size_t(gResult.resultInt) + 1);
}

void TakeValue(int32_t& element) { element = gResult.resultInt; }
void TakeValue(double& element) { element = gResult.resultFloat; }
// Swapping leaves the element's old text in the result register instead of copying the new one.
void TakeValue(std::string& element) { element.swap(gResult.Text()); }

// Index = value. Negative indices are out of range like those above the size.
template <auto& table>
void StmtStore(TParStack& context) {
    // The index is read up to '=' and checked before the value is evaluated, so an out-of-range
    // store never evaluates the value.
    EvaluateExpression(context, '=', EvalMode::AnyType);
    if (gResult.failed) return;
    const int32_t index = gResult.resultInt;
    if (index < 0 || index > HighestIndex(table)) return RaiseError(kBeyondBounds);
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    // A failed value evaluation leaves the element unchanged.
    if (!gResult.failed) TakeValue(table.elements[size_t(index)]);
}

// No float is written; DispatchFunction copies resultInt into resultFloat for the Int and Long
// types set by FuncRead.
void GiveValue(int32_t element) {
    gResult.resultInt = element;
    FormatInteger(element, gResult.Text());
}

void GiveValue(double element) {
    gResult.resultFloat = element;
    gResult.resultInt = IntegerOfDouble(element);
    FormatFloat(element, gResult.Text());
}

// Only the text is set; resultInt keeps whatever the index evaluation left in it.
void GiveValue(const std::string& element) { gResult.Text() = element; }

template <auto& table>
void FuncRead(const TParStack& context, bool& handled) {
    EvaluateExpression(context, ')', EvalMode::AnyType);
    if (gResult.failed) return;
    const int32_t index = gResult.resultInt;
    if (index < 0 || index > HighestIndex(table)) {
        // The error text is the highest valid index: reading index 9 of a table sized by DIM 4
        // reports "4", and any read of an unsized table reports "-1".
        FailEvaluation(kTooFewElements, std::to_string(HighestIndex(table)));
        return;
    }
    // The type is set before GiveValue, which writes only the registers of its element's kind.
    gResult.resultType = table.type;
    GiveValue(table.elements[size_t(index)]);
    handled = true;
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::DimLegacyInt, StmtSize<gLegacyInts>},
    {StatementToken::DimLegacyLong, StmtSize<gLegacyLongs>},
    {StatementToken::DimLegacyFloat, StmtSize<gLegacyFloats>},
    {StatementToken::DimLegacyString, StmtSize<gLegacyStrings>},
    {StatementToken::SetLegacyInt, StmtStore<gLegacyInts>},
    {StatementToken::SetLegacyLong, StmtStore<gLegacyLongs>},
    {StatementToken::SetLegacyFloat, StmtStore<gLegacyFloats>},
    {StatementToken::SetLegacyString, StmtStore<gLegacyStrings>},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::LegacyInt, FuncRead<gLegacyInts>},
    {FunctionToken::LegacyLong, FuncRead<gLegacyLongs>},
    {FunctionToken::LegacyFloat, FuncRead<gLegacyFloats>},
    {FunctionToken::LegacyString, FuncRead<gLegacyStrings>},
};

}  // namespace

// The function bindings are among the groups BuildTable in function_dispatch.cpp applies.
std::span<const StatementBinding> LegacyTableStatementBindings() { return kStatements; }
std::span<const FunctionBinding> LegacyTableFunctionBindings() { return kFunctions; }

}  // namespace tandel
