// The statements and functions of the file slots: naming, opening, closing, binary reads and writes.
#include "system/file_slot_statements.h"

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "system/file_arguments.h"
#include "system/file_slots.h"

namespace tandel {
namespace {

// Error raised by FreeFile when no slot from kFirstFileSlot to kLastFileSlot has the state ' '.
constexpr int32_t kNoFreeSlot = 310;

using SlotAction = void (*)(FileSlot& slot);

// #n alone: the statements that open and close.
void OnSlot(const TParStack& context, SlotAction action) {
    BeginFileOperation();
    // The action runs only when the slot number reads and is in range. Otherwise the error is
    // already raised and nothing happens.
    if (FileSlot* slot = ReadFileSlot(context, kToLineEnd)) action(*slot);
}

void StmtOpenRead(TParStack& context) { OnSlot(context, OpenTextForReading); }
void StmtOpenWrite(TParStack& context) { OnSlot(context, OpenTextForWriting); }
void StmtOpenAppend(TParStack& context) { OnSlot(context, OpenTextForAppending); }
void StmtCloseFile(TParStack& context) { OnSlot(context, CloseSlot); }
void StmtOpenBinary(TParStack& context) {
    // The lambda captures nothing, so it converts to SlotAction. It reads gSettings.fileMode each
    // time the statement runs.
    OnSlot(context, [](FileSlot& slot) { OpenBinary(slot, gSettings.fileMode); });
}

// #n, name
void StmtAssignFile(TParStack& context) {
    BeginFileOperation();
    FileSlot* slot = ReadFileSlot(context, ',');
    if (!slot) return;
    // The name is assigned only when both the slot and the name read without failure.
    if (std::optional<std::string> name = ReadFileName(context, kToLineEnd)) AssignSlotName(*slot, std::move(*name));
}

// #n, value: the low `width` bytes of the integer, low byte first.
void WriteLowBytes(const TParStack& context, size_t width) {
    BeginFileOperation();
    FileSlot* slot = ReadFileSlot(context, ',');
    if (!slot) return;
    EvaluateExpression(context, kToLineEnd, EvalMode::Numeric);
    if (gResult.failed) return;
    const uint32_t value = uint32_t(gResult.resultInt);
    char bytes[4];
    // The value is taken as unsigned and shifted one byte per step, low byte first. Width 2 with
    // 4660 (0x1234) writes 0x34 then 0x12, and 300 as a byte writes 44, with the higher bytes
    // dropped.
    for (size_t i = 0; i < width; ++i) bytes[i] = char(value >> (8 * i));
    WriteBinary(*slot, std::string_view(bytes, width));
}

void StmtWriteByte(TParStack& context) { WriteLowBytes(context, 1); }
void StmtWriteWord(TParStack& context) { WriteLowBytes(context, 2); }
void StmtWriteLong(TParStack& context) { WriteLowBytes(context, 4); }

// #n, text: the bytes alone, without length or terminator.
void StmtWriteString(TParStack& context) {
    BeginFileOperation();
    FileSlot* slot = ReadFileSlot(context, ',');
    if (!slot) return;
    // Any type is accepted, and its text is written as it stands.
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    if (!gResult.failed) WriteBinary(*slot, gResult.Text());
}

// #n, position
void StmtSeek(TParStack& context) {
    BeginFileOperation();
    FileSlot* slot = ReadFileSlot(context, ',');
    if (!slot) return;
    EvaluateExpression(context, kToLineEnd, EvalMode::Numeric);
    if (!gResult.failed) SeekBinary(*slot, WholeNumberOfResult());
}

// Only the upper end is clamped: a position or length past 2147483647 bytes gives 2147483647.
int32_t ClampedToInteger(int64_t value) { return value > INT32_MAX ? INT32_MAX : int32_t(value); }

// The slot of a function's only argument. Without one the result is an empty text, or 0 for a
// function of numbers, never the argument left in the registers.
FileSlot* SlotArgument(const TParStack& context, bool& handled, ValueType resultType = ValueType::Int) {
    handled = true;
    BeginFileOperation();
    FileSlot* slot = ReadFileSlot(context, ')');
    // A failed evaluation leaves its own state. When the slot is missing without one, as after
    // error 210, a neutral result replaces the number still left in the registers.
    if (!slot && !gResult.failed) {
        if (resultType == ValueType::String) GiveTextResult(std::string());
        else GiveIntegerResult(0);
    }
    return slot;
}

// name: the lowest unnamed slot, named when the name is more than blanks.
void FuncFreeFile(const TParStack& context, bool& handled) {
    handled = true;
    std::optional<std::string> name = ReadFileName(context, ')');
    if (!name) return;
    // Slots are scanned upward, so the lowest one whose state is ' ' is taken.
    for (int32_t number = kFirstFileSlot; number <= kLastFileSlot; ++number) {
        FileSlot& slot = gFiles.slots[size_t(number)];
        if (slot.state != ' ') continue;
        // A name of blanks only leaves the slot unnamed, so the next call returns the same number
        // again.
        if (!TrimBlanks(*name).empty()) AssignSlotName(slot, std::move(*name));
        return GiveIntegerResult(number);
    }
    RaiseError(kNoFreeSlot, *name);
}

// The next `width` bytes as an unsigned number, low byte first; 0 when the file has fewer.
void GiveNextBytes(const TParStack& context, bool& handled, size_t width) {
    FileSlot* slot = SlotArgument(context, handled);
    if (!slot) return;
    const std::string bytes = ReadBinary(*slot, int64_t(width));
    uint32_t value = 0;
    // A short read leaves 0, so at the end of the file 0 cannot be told from a stored zero. Bytes
    // 0x34 0x12 for width 2 give 4660.
    if (bytes.size() == width) {
        for (size_t i = 0; i < width; ++i) value |= uint32_t(uint8_t(bytes[i])) << (8 * i);
    }
    // Four bytes with the top bit set turn negative here: FF FF FF FF gives -1.
    GiveIntegerResult(int32_t(value));
}

void FuncReadByte(const TParStack& context, bool& handled) { GiveNextBytes(context, handled, 1); }
void FuncReadWord(const TParStack& context, bool& handled) { GiveNextBytes(context, handled, 2); }
void FuncReadLong(const TParStack& context, bool& handled) { GiveNextBytes(context, handled, 4); }

// #n, count
void FuncReadBytes(const TParStack& context, bool& handled) {
    handled = true;
    BeginFileOperation();
    FileSlot* slot = ReadFileSlot(context, ',');
    if (!slot) return;
    EvaluateExpression(context, ')', EvalMode::Numeric);
    // The count goes to ReadBinary as a whole number, and the bytes come back as text.
    if (!gResult.failed) GiveTextResult(ReadBinary(*slot, WholeNumberOfResult()));
}

void FuncFilePos(const TParStack& context, bool& handled) {
    if (FileSlot* slot = SlotArgument(context, handled))
        GiveIntegerResult(ClampedToInteger(BinaryPosition(*slot).value_or(0)));
}

void FuncFileLength(const TParStack& context, bool& handled) {
    if (FileSlot* slot = SlotArgument(context, handled))
        GiveIntegerResult(ClampedToInteger(BinaryLength(*slot).value_or(0)));
}

void FuncEof(const TParStack& context, bool& handled) {
    if (FileSlot* slot = SlotArgument(context, handled)) GiveIntegerResult(AtEndOfFile(*slot) ? 1 : 0);
}

void FuncFileName(const TParStack& context, bool& handled) {
    // FileName and FileState ask for a text default, so a bad slot yields "" rather than 0.
    if (FileSlot* slot = SlotArgument(context, handled, ValueType::String)) GiveTextResult(slot->name);
}

void FuncFileState(const TParStack& context, bool& handled) {
    if (FileSlot* slot = SlotArgument(context, handled, ValueType::String))
        GiveTextResult(std::string(1, slot->state));
}

// Read and clear: the pending code or'ed with the directory search's.
void ReadIoResult() {
    // Only resultInt is set. Both codes are cleared, so a second read gives 0 unless an operation
    // in between records one; 2 pending and 3 from a search give 3.
    gResult.resultInt = int32_t(gFiles.pendingIoResult | gFiles.searchIoResult);
    gFiles.pendingIoResult = 0;
    gFiles.searchIoResult = 0;
}

// The tables pair each token with its handler and are handed out by the functions at the end.
constexpr StatementBinding kStatements[] = {
    {StatementToken::AssignFile, StmtAssignFile},
    {StatementToken::OpenRead, StmtOpenRead},
    {StatementToken::OpenWrite, StmtOpenWrite},
    {StatementToken::OpenAppend, StmtOpenAppend},
    {StatementToken::OpenBinary, StmtOpenBinary},
    {StatementToken::CloseFile, StmtCloseFile},
    {StatementToken::WriteByte, StmtWriteByte},
    {StatementToken::WriteWord, StmtWriteWord},
    {StatementToken::WriteLong, StmtWriteLong},
    {StatementToken::WriteString, StmtWriteString},
    {StatementToken::Seek, StmtSeek},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::FreeFile, FuncFreeFile},
    {FunctionToken::ReadByte, FuncReadByte},
    {FunctionToken::ReadWord, FuncReadWord},
    {FunctionToken::ReadLong, FuncReadLong},
    {FunctionToken::ReadBytes, FuncReadBytes},
    {FunctionToken::FilePos, FuncFilePos},
    {FunctionToken::FileLength, FuncFileLength},
    {FunctionToken::Eof, FuncEof},
    {FunctionToken::FileName, FuncFileName},
    {FunctionToken::FileState, FuncFileState},
};

constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::IoResult, ReadIoResult},
};

}  // namespace

std::span<const StatementBinding> FileSlotStatementBindings() { return kStatements; }
std::span<const FunctionBinding> FileSlotFunctionBindings() { return kFunctions; }
std::span<const SystemVariableBinding> FileSystemVariables() { return kSystemVariables; }

}  // namespace tandel
