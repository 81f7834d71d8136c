// IF blocks, loops, SELECT blocks and jumps: the statements that only move the line index.
#include "interp/control_flow.h"

#include <string>

#include "expr/evaluator.h"
#include "expr/operand_scanner.h"
#include "expr/result_registers.h"
#include "interp/control_stacks.h"
#include "interp/errors.h"
#include "interp/jump_target.h"
#include "interp/label_search.h"

namespace tandel {
namespace {

constexpr int32_t kLoopMissing = 110;
constexpr int32_t kLabelNotFound = 113;
constexpr int32_t kIfMissing = 126;
constexpr int32_t kSelectMissing = 140;
constexpr int32_t kWrongParameterType = 216;
constexpr int32_t kBadWhileLoopStep = 264;
// Lead byte of a comparison operator stored as four bytes in a CASE item; TakeCaseOperator reads
// the three bytes after it.
constexpr uint8_t kEncodedOperator = 0x15;

// Any value type is accepted. Truth comes only from the integer register, where nonzero means
// true.
bool Condition(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    return gResult.resultInt != 0;
}

// --- IF blocks

void EnterIf(TParStack& context, bool jumpWhen) {
    // The target is read first because its four bytes sit ahead of the expression in the line
    // rest. The level is pushed whether or not the jump happens, so later statements of this block
    // find it. With jumpWhen false, a condition of 0 jumps and a nonzero one marks the level
    // taken.
    const int32_t target = TakeLineIndex();
    gControl.PushIf();
    gControl.CurrentIfTaken() = false;
    if (Condition(context) == jumpWhen) {
        JumpTo(target);
    } else {
        gControl.CurrentIfTaken() = true;
    }
}

void StmtIf(TParStack& context) { EnterIf(context, false); }
void StmtIfNot(TParStack& context) { EnterIf(context, true); }

void StmtElseIf(TParStack& context) {
    const int32_t target = TakeLineIndex();
    const bool holds = Condition(context);  // evaluated even after a taken branch: side effects count
    // Once an earlier branch was taken, every later ELSEIF jumps, even one whose condition holds.
    if (!holds || gControl.CurrentIfTaken()) {
        JumpTo(target);
    } else {
        gControl.CurrentIfTaken() = true;
    }
}

void StmtElse(TParStack&) {
    const int32_t target = TakeLineIndex();
    // ELSE runs only when no branch before it ran, and marking the level taken makes any later
    // branch statement jump.
    if (gControl.CurrentIfTaken()) {
        JumpTo(target);
    } else {
        gControl.CurrentIfTaken() = true;
    }
}

void StmtEndIf(TParStack&) {
    // A stray ENDIF raises 126 and leaves the depth as it was.
    if (gControl.ifDepth == 0) return RaiseError(kIfMissing);
    ControlStacks::Pop(gControl.ifDepth);
}

void SkipNextLineUnless(bool keep) {
    // The loop already steps past the current line, so one extra increment skips exactly the line
    // after it.
    if (!keep) ++gInterpreter.currentLine;
}

void StmtSingleLineIf(TParStack& context) { SkipNextLineUnless(Condition(context)); }
void StmtSingleLineIfNot(TParStack& context) { SkipNextLineUnless(!Condition(context)); }

// --- loops

void EnterConditionalLoop(TParStack& context, bool runWhen) {
    const int32_t target = TakeLineIndex();
    const bool runs = Condition(context) == runWhen;  // the condition still sees the outer loop
    // The opener's own line is the start line, so a restart runs the condition again. A failed
    // condition jumps and pops at once, leaving no level behind.
    gControl.PushInheritingLoop(gInterpreter.currentLine);
    if (!runs) {
        JumpTo(target);
        ControlStacks::Pop(gControl.loopDepth);
    }
}

void StmtWhile(TParStack& context) { EnterConditionalLoop(context, true); }
void StmtWhileNot(TParStack& context) { EnterConditionalLoop(context, false); }
void StmtRepeat(TParStack&) { gControl.PushInheritingLoop(gInterpreter.currentLine); }

bool RequireOpenLoop() {
    if (gControl.loopDepth > 0) return true;
    RaiseError(kLoopMissing);
    return false;
}

// Sends control back to the line that opened the loop, which runs again and pushes anew.
void RestartLoop() {
    // The -1 is there because the loop increments before it fetches, so the opener line itself
    // runs next.
    gInterpreter.currentLine = gControl.CurrentLoop().startLine - 1;
}

void StmtUntil(TParStack& context) {
    if (!RequireOpenLoop()) return;
    // The level is popped in both cases. On a restart the REPEAT line pushes a fresh level, so
    // levels never pile up over iterations.
    if (!Condition(context)) RestartLoop();
    ControlStacks::Pop(gControl.loopDepth);
}

void StmtLoopEnd(TParStack&) {
    if (!RequireOpenLoop()) return;
    // The WHILE line runs again and pushes again; if its condition now fails, it jumps past the
    // block and pops that level.
    RestartLoop();
    ControlStacks::Pop(gControl.loopDepth);
}

void StmtBreak(TParStack&) {
    // The target is taken before the check, so the line rest is consumed even when no loop is
    // open.
    const int32_t target = TakeLineIndex();
    if (!RequireOpenLoop()) return;
    JumpTo(target);
    // Marks the level inactive so that a WHILELOOP re-entering this slot reads its operands anew
    // instead of resuming the old counter.
    gControl.CurrentLoop().active = false;
    ControlStacks::Pop(gControl.loopDepth);
}

int32_t IntegerOperand(TParStack& context, char delimiter) {
    EvaluateExpression(context, delimiter, EvalMode::Numeric);
    return gResult.resultInt;
}

struct CountedRange {
    // These defaults cover the one-operand form: "10" runs 1 to 10 with step 1.
    int32_t start = 1;
    int32_t end = 0;
    int32_t step = 1;
};

// "end", "start, end" or "start, end, step".
CountedRange ReadCountedRange(TParStack& context) {
    CountedRange range;
    // A search result equal to the rest's length means no comma, so the single operand is the end.
    // "2, 8" gives 2 to 8 with step 1, and "10, 1, -3" gives 10, 7, 4, 1.
    if (FindListComma(gInterpreter.lineRest) == gInterpreter.lineRest.size()) {
        range.end = IntegerOperand(context, kToLineEnd);
        return range;
    }
    range.start = IntegerOperand(context, ',');
    if (FindListComma(gInterpreter.lineRest) < gInterpreter.lineRest.size()) {
        range.end = IntegerOperand(context, ',');
        range.step = IntegerOperand(context, kToLineEnd);
    } else {
        range.end = IntegerOperand(context, kToLineEnd);
    }
    return range;
}

void StmtWhileLoop(TParStack& context) {
    const int32_t target = TakeLineIndex();
    // Every pass runs this line again. RaiseLoopDepth returns the slot with its old contents, so
    // an active level means a pass in progress, and an inactive one means a first entry that reads
    // the operands.
    LoopLevel* level = &gControl.RaiseLoopDepth();
    if (!level->active) {
        --gControl.loopDepth;  // the operands' functions see the outer loop
        const CountedRange range = ReadCountedRange(context);
        // Raising the depth again returns the same slot, but the operands' functions may have
        // grown the vector, so the pointer is taken anew.
        level = &gControl.RaiseLoopDepth();
        level->startLine = gInterpreter.currentLine;
        level->active = true;
        // A step of 0 is reported as error 264.
        if (range.step == 0) RaiseError(kBadWhileLoopStep);
        // The counter starts one step early so that the increment below yields start on the first
        // pass: start 1, step 1 gives 0, then 1.
        level->counter = range.start - range.step;
        level->end = range.end;
        level->step = range.step;
    }
    level->counter += level->step;
    // The end is inclusive. With end 3 and step 1, passes run with 1, 2 and 3, and 4 ends the
    // loop; a negative step ends once the counter drops below the end.
    const bool done = (level->step > 0 && level->counter > level->end) || (level->step < 0 && level->counter < level->end);
    if (done) {
        level->active = false;
        JumpTo(target);
        ControlStacks::Pop(gControl.loopDepth);
    }
}

// --- SELECT blocks

void StmtSelect(TParStack& context) {
    // The line's text stays put while the selector is evaluated (a nested run decodes into
    // its own buffer), so the view serves the error message.
    const std::string_view selectorText = gInterpreter.lineRest;
    gControl.PushSelect();
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    // Value types ordered after Float are rejected with 216, and the message shows the selector's
    // source text.
    if (uint8_t(gResult.resultType) > uint8_t(ValueType::Float)) RaiseError(kWrongParameterType, selectorText);
    // Taken only now: a function in the selector may have grown the stack with SELECTs of its own.
    SelectLevel& level = gControl.CurrentSelect();
    level.taken = false;
    level.intValue = gResult.resultInt;
    // Only a string selector is compared by its text: a number's is never formatted.
    if (gResult.resultType == ValueType::String) level.stringValue = gResult.Text();
    level.floatValue = gResult.resultFloat;
    level.type = int32_t(gResult.resultType);
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

enum class CaseOperator { Equal, Greater, Less, NotEqual, LessOrEqual, GreaterOrEqual, Unknown };

// Reads an optional operator at the front of a CASE item and leaves it consumed. A single '<' or
// '>' gives Less or Greater, and the encoded form gives a two-character operator. An unrecognised
// code gives Unknown, which never matches, and no operator at all means Equal.
CaseOperator TakeCaseOperator() {
    std::string_view& rest = gInterpreter.lineRest;
    if (!rest.empty() && (rest[0] == '<' || rest[0] == '>')) {
        const CaseOperator op = rest[0] == '<' ? CaseOperator::Less : CaseOperator::Greater;
        rest = Trimmed(rest.substr(1));
        return op;
    }
    if (!rest.empty() && uint8_t(rest[0]) == kEncodedOperator) {
        const std::string_view code = rest.substr(1, 3);
        // The min keeps substr's position within the rest when fewer than four bytes remain, since
        // string_view::substr throws for a position past the end.
        rest = Trimmed(rest.substr(std::min<size_t>(4, rest.size())));
        if (code == "#1|") return CaseOperator::NotEqual;
        if (code == "L1|") return CaseOperator::LessOrEqual;
        if (code == "G1|") return CaseOperator::GreaterOrEqual;
        return CaseOperator::Unknown;
    }
    return CaseOperator::Equal;
}

// -1, 0 or 1 as the selector compares with the item just evaluated.
int CompareSelector(const SelectLevel& selector) {
    switch (ValueType(selector.type)) {
        case ValueType::String: {
            const int order = selector.stringValue.compare(gResult.Text());
            // compare may return any negative or positive number; this folds it to -1, 0 or 1, and
            // the bool from order > 0 becomes 0 or 1.
            return order < 0 ? -1 : order > 0;
        }
        case ValueType::Float:
            return selector.floatValue < gResult.resultFloat ? -1 : selector.floatValue > gResult.resultFloat;
        default:
            // Int, Long and any other type compare through the integer register.
            return selector.intValue < gResult.resultInt ? -1 : selector.intValue > gResult.resultInt;
    }
}

bool ItemMatches(const SelectLevel& selector, CaseOperator op) {
    const ValueType type = ValueType(selector.type);
    // Only these four selector types can match; for any other, every item fails.
    if (type != ValueType::String && type != ValueType::Int && type != ValueType::Long && type != ValueType::Float)
        return false;
    const int order = CompareSelector(selector);
    switch (op) {
        case CaseOperator::Equal: return order == 0;
        case CaseOperator::Greater: return order > 0;
        case CaseOperator::Less: return order < 0;
        case CaseOperator::NotEqual: return order != 0;
        case CaseOperator::LessOrEqual: return order <= 0;
        case CaseOperator::GreaterOrEqual: return order >= 0;
        case CaseOperator::Unknown: return false;
    }
    return false;
}

void StmtCase(TParStack& context) {
    // With no open SELECT, 140 is raised and the statement goes on against slot 0.
    if (gControl.selectDepth == 0) RaiseError(kSelectMissing);
    const int32_t target = TakeLineIndex();
    bool match = false;
    gResult.argsExhausted = false;
    // Each evaluation in kPrintMode takes one comma-separated item, and the loop ends when the
    // evaluator marks the list exhausted or an item fails.
    while (!gResult.argsExhausted) {
        const CaseOperator op = TakeCaseOperator();
        EvaluateExpression(context, kPrintMode, EvalMode::AnyType);
        if (gResult.failed) break;
        // Every item is evaluated, also after a match; its functions may grow the stack.
        if (ItemMatches(gControl.CurrentSelect(), op)) match = true;
    }
    // The reference is taken only after every item is evaluated, because the items' functions may
    // have resized the SELECT stack and moved its elements.
    SelectLevel& selector = gControl.CurrentSelect();
    // Only the first matching CASE of a block runs: once the level is taken, any later CASE jumps,
    // even a matching one.
    if (match && !selector.taken) {
        selector.taken = true;
    } else {
        JumpTo(target);
    }
}

void StmtOtherwise(TParStack&) {
    const int32_t target = TakeLineIndex();
    if (gControl.selectDepth == 0) RaiseError(kSelectMissing);
    SelectLevel& selector = gControl.CurrentSelect();
    // OTHERWISE runs only when no CASE before it matched, and it marks the level taken.
    if (selector.taken) {
        JumpTo(target);
    } else {
        selector.taken = true;
    }
}

void StmtEndSelect(TParStack&) {
    if (gControl.selectDepth == 0) return RaiseError(kSelectMissing);
    ControlStacks::Pop(gControl.selectDepth);
}

// --- jumps

void StmtJumpOverBody(TParStack&) { JumpTo(TakeLineIndex()); }

void StmtGoto(TParStack& context) {
    const int32_t line = EvaluateLabelLine(context);
    // 0 means the label was not found or the expression failed, and the line is left unchanged.
    // Otherwise the loop's increment runs the line after the label.
    if (line) gInterpreter.currentLine = line;
}

// ENDWHILE and WEND share one handler. Every kind of procedure header jumps over its body, so a
// definition reached in normal flow is skipped.
constexpr StatementBinding kBindings[] = {
    {StatementToken::If, StmtIf},
    {StatementToken::IfNot, StmtIfNot},
    {StatementToken::ElseIf, StmtElseIf},
    {StatementToken::Else, StmtElse},
    {StatementToken::EndIf, StmtEndIf},
    {StatementToken::SingleLineIf, StmtSingleLineIf},
    {StatementToken::SingleLineIfNot, StmtSingleLineIfNot},
    {StatementToken::While, StmtWhile},
    {StatementToken::WhileNot, StmtWhileNot},
    {StatementToken::Repeat, StmtRepeat},
    {StatementToken::Until, StmtUntil},
    {StatementToken::EndWhile, StmtLoopEnd},
    {StatementToken::Wend, StmtLoopEnd},
    {StatementToken::Break, StmtBreak},
    {StatementToken::WhileLoop, StmtWhileLoop},
    {StatementToken::Select, StmtSelect},
    {StatementToken::Case, StmtCase},
    {StatementToken::Otherwise, StmtOtherwise},
    {StatementToken::EndSelect, StmtEndSelect},
    {StatementToken::ProcHeader, StmtJumpOverBody},
    {StatementToken::FuncProcHeader, StmtJumpOverBody},
    {StatementToken::ErrorProcHeader, StmtJumpOverBody},
    {StatementToken::SubclassProcHeader, StmtJumpOverBody},
    {StatementToken::Goto, StmtGoto},
};

}  // namespace

int32_t EvaluateLabelLine(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return 0;
    // The colon is appended and ASCII letters are uppercased before the search, so "start" finds
    // the line that carries "START:". A failed evaluation returns 0 without raising 113.
    std::string label = gResult.Text() + ":";
    UpperAsciiLetters(label);
    const int32_t line = FindLabelLine(label);
    if (!line) RaiseError(kLabelNotFound, label);
    return line;
}

std::span<const StatementBinding> ControlFlowStatementBindings() { return kBindings; }

}  // namespace tandel
