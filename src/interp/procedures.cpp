// Procedure calls, returns, subroutines by label and nested runs of the statement loop.
#include "interp/procedures.h"

#include <string>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "expr/structure_tables.h"
#include "interp/call_stack.h"
#include "interp/control_flow.h"
#include "interp/control_stacks.h"
#include "interp/errors.h"
#include "interp/jump_target.h"
#include "interp/label_search.h"
#include "interp/program.h"
#include "interp/registers.h"

namespace tandel {
namespace {

// Error numbers raised here: 200 for a member value as argument or return value, 111 for a return
// with no frame, 112 for a procedure end with no frame, and 144 when no error procedure is set.
constexpr int32_t kInvalidValue = 200;
constexpr int32_t kGosubMissing = 111;
constexpr int32_t kProcMissing = 112;
constexpr int32_t kErrorProcMissing = 144;
// Matches slots 1-15 of TParStack; slot 0 is kept for the return value.
constexpr int kMaxArguments = 15;

// Areas, objects and structures also pass their size and structure number.
bool CarriesArea(char kind) { return kind == 'b' || kind == 'o' || kind == 's'; }

// The pending deferred text is copied as it is. The string is written only when nothing is
// pending, so a number stays unformatted until Text reads it. Area size and structure are written
// only for kinds b, o and s; other kinds leave whatever the slot held before.
void StoreResultInSlot(TParStack& record, int slot) {
    record.pendingTexts[slot] = gResult.deferredText;
    if (!gResult.deferredText.Pending()) record.strings[slot] = gResult.Text();
    record.integers[slot] = gResult.resultInt;
    record.floats[slot] = gResult.resultFloat;
    record.types[slot] = uint8_t(gResult.resultType);
    record.kinds[slot] = gResult.resultAreaKind;
    if (CarriesArea(gResult.resultAreaKind)) {
        record.areaSizes[slot] = gResult.resultAreaSize;
        record.areaStructs[slot] = gResult.resultAreaStruct;
    }
}

// Copies only slots 1 to count, so the receiving record's slot 0 (its return value) is left alone.
// Area fields follow the same kind rule as StoreResultInSlot.
void CopyArgumentSlots(const TParStack& from, TParStack& to, int32_t count) {
    for (int slot = 1; slot <= count; ++slot) {
        to.strings[slot] = from.strings[slot];
        to.pendingTexts[slot] = from.pendingTexts[slot];
        to.integers[slot] = from.integers[slot];
        to.floats[slot] = from.floats[slot];
        to.types[slot] = from.types[slot];
        to.kinds[slot] = from.kinds[slot];
        if (CarriesArea(from.kinds[slot])) {
            to.areaSizes[slot] = from.areaSizes[slot];
            to.areaStructs[slot] = from.areaStructs[slot];
        }
    }
}

// The frame is pushed before the jump so that the procedure's return or end pops it. Anything
// beyond the first four bytes of the rest of line counts as arguments.
void StmtCallProc(TParStack& context) {
    gCalls.Push(FrameKind::Plain);
    const bool hasArguments = gInterpreter.lineRest.size() > 4;
    JumpTo(TakeLineIndex());  // errors in the arguments name the header's line
    TParStack arguments;
    // The arguments go into a separate record first, so the caller's own slots in `context` stay
    // readable until every argument has been evaluated. They are then copied into `context`,
    // because the procedure runs on in this same loop with this same record.
    const int32_t count = hasArguments ? EvaluateArguments(context, arguments) : 0;
    gCalls.parameterCount = count;
    CopyArgumentSlots(arguments, context, count);
}

// With depth 0 there is no frame to pop, so the error given by the caller is raised instead. A
// nested-run frame makes the loop started by RunNested return after this statement. An
// error-procedure frame clears the pending error and the in-procedure flag, so that a later error
// can enter the error procedure again.
void ReturnFromFrame(int32_t missingError) {
    if (gCalls.depth == 0) return RaiseError(missingError);
    switch (gCalls.Pop()) {
        case FrameKind::NestedRun:
            gInterpreter.leaveNestedRun = true;
            break;
        case FrameKind::ErrorProcedure:
            gErrors.pendingNumber = 0;
            gErrors.inErrorProcedure = false;
            break;
        case FrameKind::Plain:
            break;
    }
}

// Slot 0 is written only when an argument is present; a bare return leaves the value it held
// before.
void StmtReturn(TParStack& context) {
    if (ArgumentPresent(gInterpreter.lineRest)) {
        EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
        if (gResult.resultType == ValueType::Member) RaiseError(kInvalidValue);
        StoreResultInSlot(context, 0);
    }
    ReturnFromFrame(kGosubMissing);
}

void StmtEndProc(TParStack&) { ReturnFromFrame(kProcMissing); }

// The statement loop increments currentLine before it reads a line, so setting it to the label's
// line makes the line after the label run next.
void StmtGosub(TParStack& context) {
    gCalls.Push(FrameKind::Plain);
    // The frame stays pushed when the label is missing: a later return pops it.
    if (const int32_t line = EvaluateLabelLine(context)) gInterpreter.currentLine = line;
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::CallProc, StmtCallProc},
    {StatementToken::Return, StmtReturn},
    {StatementToken::EndProc, StmtEndProc},
    {StatementToken::Gosub, StmtGosub},
};

}  // namespace

// argsExhausted is cleared first so that an earlier list's end flag cannot stop this loop at once.
// The loop stops when evaluation marks the list exhausted, fails, or 15 slots are filled. A failed
// argument is not stored, and the count of those stored before it is returned.
int32_t EvaluateArguments(const TParStack& context, TParStack& record) {
    int32_t count = 0;
    gResult.argsExhausted = false;
    while (!gResult.argsExhausted && count < kMaxArguments) {
        EvaluateExpression(context, kPrintMode, EvalMode::AnyType);
        if (gResult.failed) break;
        if (gResult.resultType == ValueType::Member) RaiseError(kInvalidValue);
        StoreResultInSlot(record, ++count);
    }
    return count;
}

std::span<const StatementBinding> ProcedureStatementBindings() { return kBindings; }

// The nested loop starts at startLine and increments first, so the first line it runs is the one
// after the header. Depth is restored by assignment rather than by popping, which discards every
// frame left above the caller's, whether or not a return already popped the nested-run frame. The
// object context is restored when keptObjectContext goes out of scope.
void RunNested(int32_t startLine, TParStack& record, int32_t parameterCount) {
    const int32_t savedLine = gInterpreter.currentLine;
    const int32_t savedDepth = gCalls.depth;
    const int32_t savedCount = gCalls.parameterCount;
    const bool savedExhausted = gResult.argsExhausted;
    const int32_t savedIfDepth = gControl.ifDepth;
    const int32_t savedSelectDepth = gControl.selectDepth;
    const ObjectContextScope keptObjectContext;

    gCalls.Push(FrameKind::NestedRun);
    gCalls.parameterCount = parameterCount;
    RunStatementLoop(record, startLine);

    gInterpreter.currentLine = savedLine;
    gCalls.depth = savedDepth;
    gCalls.parameterCount = savedCount;
    gResult.argsExhausted = savedExhausted;
    gControl.ifDepth = savedIfDepth;
    gControl.selectDepth = savedSelectDepth;
}

void CallProcedureAsFunction(int32_t headerLine, const TParStack& context) {
    TParStack record;
    const int32_t count = gInterpreter.lineRest.empty() ? 0 : EvaluateArguments(context, record);
    // When argument evaluation failed, the procedure does not run.
    if (gResult.failed) return;
    RunNested(headerLine, record, count);
}

bool CallByName(std::string_view prefix, std::string_view name, const TParStack& context) {
    std::string fullName = std::string(prefix) + std::string(name);
    // FindProcedureByName compares against upper case, so the joined name is upper-cased first.
    // For example "set." + "Foo" is searched as "SET.FOO".
    UpperAsciiLetters(fullName);
    const int32_t header = FindProcedureByName(fullName);
    if (!header) return false;
    TParStack record;
    const int32_t count = gInterpreter.lineRest.empty() ? 0 : EvaluateArguments(context, record);
    // True is returned even when the arguments failed, since the procedure exists; only a missing
    // procedure gives false.
    if (gResult.failed) return true;
    RunNested(header, record, count);
    return true;
}

// The error procedure receives no arguments. Its frame is pushed before the check, so its return
// clears the error state through ReturnFromFrame. Without an error procedure line, the push is
// undone and error 144 is raised with errorLevel reset.
void EnterErrorProcedure(TParStack&) {
    gCalls.parameterCount = 0;
    gCalls.Push(FrameKind::ErrorProcedure);
    if (gProgram.errorProcLine) {
        gInterpreter.currentLine = gProgram.errorProcLine;
        gErrors.inErrorProcedure = true;
        return;
    }
    gCalls.Pop();
    gErrors.errorLevel = 0;
    RaiseError(kErrorProcMissing);
}

}  // namespace tandel
