// Plans of the simplest expressions: variables, literals and elements joined by operators.
#include "expr/expression_plans.h"

#include "expr/operand_values.h"
#include "expr/place_cache.h"
#include "expr/result_registers.h"
#include "interp/registers.h"

namespace tandel {
namespace {

// A plan takes about half a kilobyte; the hot loops of a program meet few places.
PlaceCache<ExpressionPlan, 1024> gExpressionPlans;

std::string_view& LineRest() { return gInterpreter.lineRest; }

bool IsScalarVariable(const FoundVariable& found) {
    return found.kind == '%' || found.kind == '&' || found.kind == '!' || found.kind == '$';
}

bool IsElement(const PlannedOperand& operand) { return operand.variable.kind == kFoundArray; }

// A table changed since the plan was made (a declaration, a procedure's entry or return) may
// give a name another entry: each such name is looked up again, as the evaluator would.
bool BindVariables(ExpressionPlan& plan) {
    for (int i = 0; i < plan.count; ++i) {
        PlannedOperand& operand = plan.operands[i];
        FoundVariable& variable = operand.variable;
        if (variable.kind == 0 || IsElement(operand)) continue;  // an element finds its array as it reads
        if (!FoundVariableHolds(variable) && !FindVariableAgain(variable, operand.text)) return false;
    }
    return true;
}

// As the evaluator reads an element: the operand noted and taken from the line rest, its text
// as the value until the element is read. False when the element raised an error.
bool ReadPlannedElement(const TParStack& context, PlannedOperand& operand) {
    gResult.lastOperandText.assign(operand.text);
    LineRest() = operand.restBehindOperand;
    gResult.Text().assign(operand.text);
    return ReadElementOperand(context, operand.text, &operand.variable);
}

// As the evaluator reads a plain operand at the start of a level: the reset, the delimiter
// noted, the value. False when an element raised an error.
bool ReadPlannedOperand(const TParStack& context, PlannedOperand& operand, char delimiter) {
    gResult.Reset();
    gResult.lastDelimiter = delimiter;
    if (IsElement(operand)) return ReadPlannedElement(context, operand);
    if (operand.variable.kind != 0) {
        LoadFoundVariable(operand.variable);
    } else if (operand.literal.type == ValueType::String) {
        return ReadStringLiteral(operand.text, EvalMode::AnyType);  // the escape setting may have changed
    } else {
        ReadKeptLiteral(operand.text, operand.literal);
    }
    return true;
}

// The evaluator notes each operand as the last one read. Only an operator applied with it
// (an error there) or the end of the evaluation can show that note, so it is made only then.
void NoteLastOperandBeforeReducing(const PlannedOperand& operand) {
    const int32_t top = gOperators.operatorTop;
    if (top > gOperators.operatorFloor && gOperators.entries[size_t(top - 1)].priority >= operand.next.priority)
        gResult.lastOperandText.assign(operand.text);
}

// The last delimiter as each operand's level notes it: a print list's level notes none.
char OperandDelimiter(const ExpressionPlan& plan) { return plan.delimiter == kPrintMode ? ' ' : plan.delimiter; }

bool PlayOperands(const TParStack& context, ExpressionPlan& plan) {
    const char delimiter = OperandDelimiter(plan);
    PlannedOperand* const last = plan.operands + plan.count - 1;
    for (PlannedOperand* operand = plan.operands; operand != last; ++operand) {
        if (!ReadPlannedOperand(context, *operand, delimiter)) return false;
        LineRest() = operand->restBehindOperator;
        NoteLastOperandBeforeReducing(*operand);
        if (!ReduceOperators(operand->next.priority)) return false;
        PushOperator(operand->next);
    }
    // Noted before the read, as the evaluator does when it takes the operand from the line.
    if (plan.exhaustsAtLastOperand) gResult.argsExhausted = true;
    if (!ReadPlannedOperand(context, *last, delimiter)) return false;
    gResult.lastOperandText.assign(last->text);
    LineRest() = plan.restAtChainEnd;
    gResult.lastDelimiter = plan.lastDelimiterAtChainEnd;
    if (!ReduceOperators()) return false;
    LineRest() = plan.restAfter;
    if (plan.exhaustsAtFinish) gResult.argsExhausted = true;
    return true;
}

}  // namespace

void ForgetExpressionPlans() { gExpressionPlans.Forget(); }

ExpressionPlan* FindExpressionPlan(std::string_view rest, char delimiter, EvalMode mode) {
    ExpressionPlan* plan = gExpressionPlans.Find(rest);
    if (!plan || plan->delimiter != delimiter || plan->mode != mode) return nullptr;
    return plan;
}

bool PlayExpressionPlan(const TParStack& context, ExpressionPlan& plan) {
    if (!BindVariables(plan)) return false;
    gResult.failed = false;
    const int32_t topAtEntry = gOperators.operatorTop;
    plan.playing = true;
    if (!PlayOperands(context, plan) && gOperators.operatorTop > topAtEntry) gOperators.operatorTop = topAtEntry;
    plan.playing = false;
    return true;
}

PlanRecorder::PlanRecorder(std::string_view rest, char delimiter, EvalMode mode)
    : place_(rest), outer_(active_) {
    plan_.delimiter = delimiter;
    plan_.mode = mode;
    plan_.plannable = true;
    active_ = this;
}

PlanRecorder::~PlanRecorder() { active_ = outer_; }

PlanRecorder::Suspension::Suspension() : outer_(PlanRecorder::active_) { PlanRecorder::active_ = nullptr; }

PlanRecorder::Suspension::~Suspension() { PlanRecorder::active_ = outer_; }

void PlanRecorder::NoteOperand(std::string_view text, const OperandFacts* facts) {
    if (!plan_.plannable) return;
    if (!facts || plan_.count == kMostPlannedOperands) return Abandon();
    if (IsStringLiteral(text)) return NoteStringLiteral(text);
    if (text.ends_with(']')) return NoteElement(text);
    const bool variable = IsScalarVariable(facts->variable) && FoundVariableHolds(facts->variable);
    const bool literal = facts->variable.kind == 0 && facts->literal.type != ValueType::None;
    if (!variable && !literal) return Abandon();
    plan_.operands[plan_.count++] = {text, variable ? facts->variable : FoundVariable{}, facts->literal, {}, {}, {}};
}

// Its text is read anew each time (escapes follow the setting of the moment); the kept literal
// only marks it.
void PlanRecorder::NoteStringLiteral(std::string_view text) {
    plan_.operands[plan_.count++] = {text, {}, {ValueType::String, 0, 0.0}, {}, {}, {}};
}

// An element just read whose one index had a plan of its own, in an array of numbers. Its
// index then reads only variables and literals and runs no other code, each time the plan plays.
void PlanRecorder::NoteElement(std::string_view text) {
    const size_t open = text.find('[');
    const std::string_view indexText = text.substr(open + 1, text.size() - open - 2);
    const ExpressionPlan* const indexPlan = FindExpressionPlan(indexText, ',', EvalMode::AnyType);
    const FoundVariable array = FoundNumberArray(text.substr(0, open));
    const bool indexPlanned = indexPlan && indexPlan->plannable && indexPlan->restAfter.empty();
    if (indexText.empty() || !indexPlanned || array.kind != kFoundArray) return Abandon();
    plan_.operands[plan_.count++] = {text, array, {}, {}, {}, LineRest()};
}

void PlanRecorder::NoteOperator(Operator op, std::string_view restBehindOperator) {
    if (!plan_.plannable || plan_.count == 0) return Abandon();
    PlannedOperand& last = plan_.operands[plan_.count - 1];
    last.next = op;
    last.restBehindOperator = restBehindOperator;
}

void PlanRecorder::NoteArgsExhausted() {
    if (chainEnded_) {
        plan_.exhaustsAtFinish = true;
    } else {
        plan_.exhaustsAtLastOperand = true;
    }
}

void PlanRecorder::NoteChainEnd(std::string_view rest, char lastDelimiter) {
    if (chainEnded_) return;
    chainEnded_ = true;
    plan_.restAtChainEnd = rest;
    plan_.lastDelimiterAtChainEnd = lastDelimiter;
}

void PlanRecorder::Finish(std::string_view rest) {
    if (plan_.plannable && (plan_.count == 0 || !chainEnded_)) Abandon();
    plan_.restAfter = rest;
    if (!gExpressionPlans.Occupant(place_).playing) gExpressionPlans.Keep(place_, plan_);
}

}  // namespace tandel
