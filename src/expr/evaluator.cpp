// The expression evaluator: one expression from the front of the line rest into the result registers.
#include "expr/evaluator.h"

#include <optional>
#include <string_view>

#include "expr/expression_plans.h"
#include "expr/function_dispatch.h"
#include "expr/operand_facts.h"
#include "expr/operand_scanner.h"
#include "expr/operand_values.h"
#include "expr/operator_stack.h"
#include "expr/result_registers.h"
#include "interp/program.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kInvalidOperator = 157;
constexpr int32_t kTooFewParameters = 212;
constexpr int32_t kWrongParameterType = 216;
constexpr uint8_t kHighestNegatableType = 9;

std::string_view& LineRest() { return gInterpreter.lineRest; }

// A leading '-' is a negation of the first operand, a leading '+' is dropped.
bool TakeLeadingSign(bool& negate) {
    std::string_view& rest = LineRest();
    if (rest.empty()) return true;
    switch (rest[0]) {
        case '-': negate = true; break;
        case '+': break;
        case '*': case '/': case '<': case '>': case '^': case '=': return FailEvaluation(kInvalidOperator);
        default: return true;
    }
    rest.remove_prefix(1);
    return true;
}

bool CheckNotEmpty(char delimiter) {
    if (delimiter == kPrintMode) return true;
    const std::string_view rest = LineRest();
    if (rest.empty() || (delimiter != kSingleOperand && rest[0] == delimiter)) return FailEvaluation(kTooFewParameters);
    return true;
}

// Parentheses and argument lists are a level of their own: its operators reduce only down to
// the floor raised to the current top. The line rest views the same line throughout, and is
// put back behind the operand even after an error, so that it never outlives a nested buffer.
template <class RunInner>
bool InNestedLevel(std::string_view inner, std::string_view behind, RunInner runInner) {
    const int32_t savedFloor = gOperators.operatorFloor;
    gOperators.operatorFloor = gOperators.operatorTop;
    LineRest() = inner;
    runInner();
    LineRest() = behind;
    gOperators.operatorFloor = savedFloor;
    return !gResult.failed;
}

bool EvaluateParenthesised(const TParStack& context, std::string_view operand, std::string_view behind,
                           EvalMode mode) {
    if (operand == "()") {
        LineRest() = {};
        return true;
    }
    return InNestedLevel(operand.substr(1), behind, [&] { EvaluateExpression(context, ')', mode); });
}

// '@', the function token and the arguments up to the call's ')'.
bool CallFunction(const TParStack& context, std::string_view operand, std::string_view behind) {
    const uint8_t token = operand.size() > 1 ? uint8_t(operand[1]) : 0;
    std::string_view arguments = operand.size() > 2 ? operand.substr(2) : std::string_view();
    if (arguments.ends_with(')')) arguments.remove_suffix(1);
    return InNestedLevel(arguments, behind, [&] { DispatchFunction(context, token); });
}

void NoteArgsExhausted() {
    gResult.argsExhausted = true;
    if (PlanRecorder* recorder = PlanRecorder::Active()) recorder->NoteArgsExhausted();
}

// Notes a plain operand as the last one read and removes it from the line rest, with the
// delimiter when that ended it. Returns whether an operator may still follow.
bool TakePlainOperand(std::string_view operand, char delimiter) {
    gResult.lastOperandText.assign(operand);
    std::string_view& rest = LineRest();
    rest.remove_prefix(operand.size());
    if (delimiter == kPrintMode) {
        if (rest.empty()) NoteArgsExhausted();
        return true;
    }
    if (delimiter == kSingleOperand) {
        if (!rest.empty()) {
            gResult.lastDelimiter = rest[0];
            rest.remove_prefix(1);
        }
        return false;
    }
    gResult.lastDelimiter = delimiter;
    if (rest.empty() || !IsCharacterDelimiter(delimiter) || rest[0] != delimiter) return true;
    rest.remove_prefix(1);
    return false;
}

bool NegateAndCheckType(EvalMode& mode, bool negate) {
    if (mode == EvalMode::FileName) mode = EvalMode::StringExpected;
    const uint8_t type = uint8_t(gResult.resultType);
    if (negate) {
        if (type > kHighestNegatableType) return FailEvaluation(kInvalidOperator);
        gResult.resultFloat = -gResult.resultFloat;
        gResult.resultInt = int32_t(0u - uint32_t(gResult.resultInt));
        gResult.Text().insert(0, 1, '-');
    }
    if (mode == EvalMode::StringExpected && gResult.resultType != ValueType::String)
        return FailEvaluation(kWrongParameterType, gResult.lastOperandText);
    const bool exactTypeNeeded = uint8_t(mode) > 10 || (type >= 11 && type <= 19);
    if (exactTypeNeeded && type != uint8_t(mode)) return FailEvaluation(kWrongParameterType, gResult.lastOperandText);
    return true;
}

// A delimiter, comma or semicolon behind the operand ends the expression and is consumed.
bool TakeDelimiterBehindOperand(char delimiter) {
    std::string_view& rest = LineRest();
    if (rest.empty()) return true;
    const char next = rest[0];
    if ((IsCharacterDelimiter(delimiter) && next == delimiter) || next == ',' || next == ';') {
        gResult.lastDelimiter = next;
        rest.remove_prefix(1);
        return true;
    }
    return false;
}

bool EvaluateChain(const TParStack& context, char delimiter, EvalMode mode);

// Reduces what binds at least as strongly, pushes the left operand and evaluates the right one.
bool ContinueWithOperator(const TParStack& context, char delimiter, EvalMode mode) {
    const std::optional<Operator> op = ReadOperator(LineRest());
    if (!op) return true;
    LineRest().remove_prefix(op->length);
    if (PlanRecorder* recorder = PlanRecorder::Active()) recorder->NoteOperator(*op, LineRest());
    if (!ReduceOperators(op->priority)) return false;
    PushOperator(*op);
    EvaluateChain(context, delimiter, mode);
    return !gResult.failed;
}

void FinishLineRest(char delimiter) {
    std::string_view& rest = LineRest();
    if (rest == "()" || rest == ")") rest = {};
    if (delimiter != kPrintMode || !rest.empty()) return;
    NoteArgsExhausted();
    if (gResult.lastDelimiter != ',' && gResult.lastDelimiter != ';') gResult.lastDelimiter = ' ';
}

bool EvaluateLevel(const TParStack& context, char delimiter, EvalMode mode, bool& stringLiteral) {
    PlanRecorder* const recorder = PlanRecorder::Active();
    bool negate = false;
    const char* const beforeSign = LineRest().data();
    if (!TakeLeadingSign(negate)) return false;
    if (recorder && LineRest().data() != beforeSign) recorder->Abandon();
    gResult.Reset();
    if (!CheckNotEmpty(delimiter)) return false;

    const std::string_view rest = LineRest();
    OperandFacts* const facts = gOperandFacts.FactsAt(rest, delimiter);
    const size_t stop = facts ? facts->end : FindOperandEnd(rest, delimiter);
    const std::string_view operand = rest.substr(0, stop);
    const std::string_view behind = rest.substr(stop);
    bool operatorMayFollow = true;
    if (operand.starts_with('(')) {
        if (recorder) recorder->Abandon();
        if (!EvaluateParenthesised(context, operand, behind, mode)) return false;
    } else if (operand.starts_with('@')) {
        if (recorder) recorder->Abandon();
        if (!CallFunction(context, operand, behind)) return false;
    } else {
        operatorMayFollow = TakePlainOperand(operand, delimiter);
        if (!ReadOperandValue(context, mode, stringLiteral, operand, facts)) return false;
        // Asked again: a read that let other code run (a system variable that waits for input)
        // may have handed this place's slot to another place, whose facts are not this operand's.
        if (recorder) recorder->NoteOperand(operand, gOperandFacts.FactsAt(rest, delimiter));
    }
    if (!NegateAndCheckType(mode, negate)) return false;

    if (operatorMayFollow && !TakeDelimiterBehindOperand(delimiter) && !ContinueWithOperator(context, delimiter, mode))
        return false;
    if (recorder) recorder->NoteChainEnd(LineRest(), gResult.lastDelimiter);
    if (!ReduceOperators()) return false;
    FinishLineRest(delimiter);
    return true;
}

// The operands of one level follow each other as a chain of levels, each the right side of the
// operator before it.
bool EvaluateChain(const TParStack& context, char delimiter, EvalMode mode) {
    gResult.failed = false;
    const int32_t topAtEntry = gOperators.operatorTop;
    bool stringLiteral = false;
    // An ended evaluation drops its pending left operands, or the next one would reduce them.
    if (!EvaluateLevel(context, delimiter, mode, stringLiteral) && gOperators.operatorTop > topAtEntry)
        gOperators.operatorTop = topAtEntry;
    return stringLiteral;
}

// The first evaluation of a place of the line table records a plan of it, later ones play the
// plan back while the variables it read hold.
bool EvaluateRecording(const TParStack& context, char delimiter, EvalMode mode) {
    PlanRecorder recorder(LineRest(), delimiter, mode);
    const bool stringLiteral = EvaluateChain(context, delimiter, mode);
    if (!gResult.failed) recorder.Finish(LineRest());
    return stringLiteral;
}

// No recorder: an evaluation nested in a recorded one must not add to its plan.
bool EvaluateWithoutPlan(const TParStack& context, char delimiter, EvalMode mode) {
    const PlanRecorder::Suspension suspension;
    return EvaluateChain(context, delimiter, mode);
}

}  // namespace

bool EvaluateExpression(const TParStack& context, char delimiter, EvalMode mode) {
    // Plans are kept for places of the line running now; texts elsewhere (copies of names,
    // protected programs' decoded lines) are evaluated without one.
    if (!PlansServe(delimiter, mode) || !gProgram.HoldsInLine(gInterpreter.currentLine, LineRest()))
        return EvaluateWithoutPlan(context, delimiter, mode);
    ExpressionPlan* const plan = FindExpressionPlan(LineRest(), delimiter, mode);
    if (!plan) return EvaluateRecording(context, delimiter, mode);
    if (!plan->plannable) return EvaluateWithoutPlan(context, delimiter, mode);
    if (PlayExpressionPlan(context, *plan)) return plan->StartsWithStringLiteral();
    return EvaluateRecording(context, delimiter, mode);  // a name no longer declared: as the first time
}

}  // namespace tandel
