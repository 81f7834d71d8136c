// Plans of the simplest expressions: variables, literals and elements joined by operators.
#pragma once

#include <cstdint>
#include <string_view>

#include "expr/operand_facts.h"
#include "expr/operator_stack.h"
#include "expr/value_types.h"

namespace tandel {

struct TParStack;

inline constexpr int kMostPlannedOperands = 8;

// One operand of a plan and the operator behind it (code 0 behind the last one).
struct PlannedOperand {
    std::string_view text;
    FoundVariable variable;  // kind 0: a literal; kFoundArray: an element of a number array
    KeptLiteral literal;     // type String: a quoted text
    Operator next;
    std::string_view restBehindOperator;
    std::string_view restBehindOperand;  // elements: where an error in their indices leaves it
};

// What an evaluation of a place did, step by step, for a chain of plain operands (variables of
// every kind, number literals, quoted texts): the operands, the operators, where the line rest
// stood and the last delimiter it noted. Played back, it leaves every register as the
// evaluation it was made from would. An operand may be an element of a number array whose one
// index has a plan of its own: its index runs no other code, so no table changes while the
// plan plays.
struct ExpressionPlan {
    char delimiter = 0;
    EvalMode mode = EvalMode::AnyType;
    bool plannable = false;  // false: the place holds more than the plans cover
    uint8_t count = 0;
    PlannedOperand operands[kMostPlannedOperands];
    bool exhaustsAtLastOperand = false;  // the print registers: no item follows the last operand
    std::string_view restAtChainEnd;  // as the last operand's level left it
    char lastDelimiterAtChainEnd = ' ';  // finishing the evaluation keeps it
    std::string_view restAfter;  // once the evaluation has finished
    bool exhaustsAtFinish = false;
    bool playing = false;  // its elements' indices are being evaluated: no plan may replace it

    // What the evaluator tells its caller: whether the first operand was a quoted text.
    bool StartsWithStringLiteral() const { return operands[0].literal.type == ValueType::String; }
};

// Whether plans may serve evaluations with that delimiter and mode: those that take every
// numeric value as it is.
constexpr bool PlansServe(char delimiter, EvalMode mode) {
    return delimiter != kSingleOperand && (mode == EvalMode::AnyType || mode == EvalMode::Numeric);
}

// Drops every plan: for a new line table.
void ForgetExpressionPlans();

// The plan kept for the expression at the front of `rest`; nullptr when none is kept for that
// delimiter and mode.
ExpressionPlan* FindExpressionPlan(std::string_view rest, char delimiter, EvalMode mode);

// Plays a plan back, its variables' names looked up again where their tables have changed.
// Returns false, having changed no register, when a name is no longer declared; otherwise
// true, the evaluation done (gResult.failed set when an operator or an element raised an error).
bool PlayExpressionPlan(const TParStack& context, ExpressionPlan& plan);

// Notes, while the evaluator works on a place, what it does; the plan is kept when the whole
// expression was a plannable chain and the evaluation succeeded. Recorders nest with the
// evaluations: parentheses, arguments and indices record for their own places.
class PlanRecorder {
public:
    PlanRecorder(std::string_view rest, char delimiter, EvalMode mode);
    ~PlanRecorder();
    PlanRecorder(const PlanRecorder&) = delete;
    PlanRecorder& operator=(const PlanRecorder&) = delete;

    // The recorder of the evaluation running now; nullptr when none records.
    static PlanRecorder* Active() { return active_; }

    // While it lives, no recorder is active: for an evaluation that records nothing, nested in
    // one that does.
    class Suspension {
    public:
        Suspension();
        ~Suspension();
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;

    private:
        PlanRecorder* outer_;
    };

    void Abandon() { plan_.plannable = false; }
    // A plain operand just read into the registers, with what its place noted about it.
    void NoteOperand(std::string_view text, const OperandFacts* facts);
    void NoteOperator(Operator op, std::string_view restBehindOperator);
    // The print registers were told that no item follows.
    void NoteArgsExhausted();
    // The innermost level of the chain is about to reduce: the chain has ended there.
    void NoteChainEnd(std::string_view rest, char lastDelimiter);
    // Keeps the plan after a successful evaluation that left the line rest at `rest`.
    void Finish(std::string_view rest);

private:
    void NoteElement(std::string_view text);
    void NoteStringLiteral(std::string_view text);

    static inline PlanRecorder* active_ = nullptr;

    std::string_view place_;
    ExpressionPlan plan_;
    bool chainEnded_ = false;
    PlanRecorder* outer_;
};

}  // namespace tandel
