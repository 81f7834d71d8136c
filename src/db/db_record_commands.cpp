// The DB sub-commands on the record buffer and its memos: GET, PUT, PUTREC, APPENDBLANK, DELETE, GETMEMO, PUTMEMO.
#include <string>

#include "db/database_errors.h"
#include "db/db_commands.h"
#include "db/field_values.h"
#include "db/memo_lines.h"
#include "db/table_slots.h"
#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/item_list.h"

namespace tandel {

namespace {

// PUTMEMO stores the memo's block number right-aligned in this many characters.
constexpr size_t kMemoNumberWidth = 10;

// Every row in this file needs a table, and FuncDb checks that before running any of them.
DatabaseTable& Current() { return *CurrentTableOrNull(); }

// A field named by text or by number, read from the buffer.
bool ReadFieldArgument(const TParStack& context, bool byNumber, bool forWriting, std::string& bytes) {
    if (byNumber) {
        int32_t number = 0;
        return ReadInteger(context, number) && Current().ReadFieldNumber(number, bytes, forWriting);
    }
    std::string name;
    return ReadText(context, name) && Current().ReadField(name, bytes, forWriting);
}

void GetField(const TParStack& context, bool byNumber) {
    std::string bytes;
    const bool found = ReadFieldArgument(context, byNumber, false, bytes);
    // A failed argument gives no result. A field that is merely missing gives empty text.
    if (gResult.failed) return;
    GiveTextResult(found ? TableTextToProgram(std::move(bytes)) : std::string());
}

void DbGet(const TParStack& context) { GetField(context, false); }
void DbGetField(const TParStack& context) { GetField(context, true); }

void PutField(const TParStack& context, bool byNumber) {
    std::string bytes;
    const bool found = ReadFieldArgument(context, byNumber, true, bytes);
    if (gResult.failed) return;
    std::string value;
    // The value argument is read even when the field was not found, so it is always consumed. The
    // result stays 0 unless the store succeeds.
    if (!ReadText(context, value)) return;
    GiveIntegerResult(0);
    if (!found) return;
    value = ProgramTextToTable(std::move(value));
    // LastField is the field that the read above located. Its number starts at 1, so subtracting 1
    // indexes Fields().
    const TableField& field = Current().Fields()[size_t(Current().LastField().number - 1)];
    const auto stored = FieldValueToStore(field, value);
    // A value its field type refuses leaves the buffer unchanged and the result 0.
    if (!stored) return;
    Current().StoreIntoLastField(*stored);
    GiveIntegerResult(1);
}

void DbPut(const TParStack& context) { PutField(context, false); }
void DbPutField(const TParStack& context) { PutField(context, true); }

void DbPutRecord(const TParStack& context) {
    int32_t record = 0;
    if (!ReadInteger(context, record)) return;
    DatabaseTable& table = Current();
    // A record number of 0 writes the buffer back to the current record.
    table.WriteRecord(record == 0 ? table.CurrentRecord() : record);
    GiveIntegerResult(table.CurrentRecord());
}

void DbAppendBlank(const TParStack&) {
    DatabaseTable& table = Current();
    // The buffer is blanked only after the write succeeds.
    if (table.WriteRecord(-1)) table.BlankBuffer();
    GiveIntegerResult(table.CurrentRecord());
}

void DbDelete(const TParStack&) {
    Current().MarkDeleted(true);
    GiveIntegerResult(Current().CurrentRecord());
}

void DbUndelete(const TParStack&) {
    Current().MarkDeleted(false);
    GiveIntegerResult(Current().CurrentRecord());
}

void DbGetMemo(const TParStack& context) {
    std::string bytes;
    const bool found = ReadFieldArgument(context, false, false, bytes);
    if (gResult.failed) return;
    // -1 tells a missing or non-memo field apart from 0, which means the memo could not be read.
    if (!found || Current().LastField().type != 'M') return GiveIntegerResult(-1);
    // The list is cleared before reading, so a failed read leaves it empty.
    gItemList.Clear();
    MemoText text;
    if (!Current().ReadMemo(bytes, text)) return GiveIntegerResult(0);
    for (std::string& line : MemoLinesOf(text.bytes, Current().memoWidth)) {
        // Lines stop being added as soon as the item list refuses one.
        if (!AppendItemOrRaise(TableTextToProgram(std::move(line)))) break;
    }
    GiveIntegerResult(text.blocksRead + text.endPosition);
}

void DbPutMemo(const TParStack& context) {
    std::string bytes;
    const bool found = ReadFieldArgument(context, false, true, bytes);
    if (gResult.failed) return;
    GiveIntegerResult(0);
    if (!found || Current().LastField().type != 'M') return;
    std::vector<std::string> lines;
    // Each item-list entry becomes one memo line, converted to table text.
    for (const std::string& line : gItemList.Entries()) lines.push_back(ProgramTextToTable(line));
    uint32_t block = 0;
    if (!Current().WriteMemo(MemoTextOfLines(lines), block)) return;
    std::string number = std::to_string(block);
    // For example, block 42 becomes eight blanks followed by "42". A number wider than 10 digits
    // gets no padding.
    number.insert(0, kMemoNumberWidth - std::min(number.size(), kMemoNumberWidth), ' ');
    Current().StoreIntoLastField(number);
    GiveIntegerResult(1);
}

// GET$ and GET run the same code, as do GETFIELD$ and GETFIELD.
const SubCommandRow kRows[] = {
    {"GET$", DbGet},           {"GET", DbGet},
    {"GETFIELD$", DbGetField}, {"GETFIELD", DbGetField},
    {"PUT", DbPut},            {"PUTFIELD", DbPutField},
    {"PUTREC", DbPutRecord},   {"APPENDBLANK", DbAppendBlank},
    {"DELETE", DbDelete},      {"UNDELETE", DbUndelete},
    {"GETMEMO", DbGetMemo},    {"PUTMEMO", DbPutMemo},
};

}  // namespace

std::span<const SubCommandRow> RecordSubCommands() { return kRows; }

}  // namespace tandel
