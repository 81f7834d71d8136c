// The DB function (token 210): the sub-command dispatch, the table slots' commands, moves and the reports.
#include <windows.h>

#include <algorithm>
#include <string>

#include "db/database_errors.h"
#include "db/db_commands.h"
#include "db/table_slots.h"
#include "expr/function_arguments.h"
#include "expr/runtime_settings.h"
#include "expr/result_registers.h"
#include "gui/console_state.h"
#include "gui/function_results.h"
#include "gui/message_pump.h"
#include "interp/errors.h"
#include "interp/label_search.h"
#include "interp/procedures.h"
#include "interp/registers.h"
#include "system/file_arguments.h"

namespace tandel {

namespace {

// These error numbers are raised by the slot commands themselves, not mapped from the engine.
constexpr int32_t kTableNumberExpected = 105;
constexpr int32_t kTableNumberOutOfRange = 609;
constexpr int32_t kTableNumberUnassigned = 610;
constexpr int32_t kFileNameInvalid = 607;
// When the console uses this font slot, table text is converted between OEM and ANSI.
constexpr uint8_t kOemFontSlot = 1;

// The message's own ": " is not doubled by the detail's.
std::string ReportText(int32_t number, const std::string& detail) {
    // Only message 601 ends in its own colon. A 601 detail ": a+b" reports "a+b", while other
    // numbers keep ": a+b".
    const bool messageEndsInColon = number == 601;
    if (messageEndsInColon && detail.rfind(": ", 0) == 0) return detail.substr(2);
    return detail;
}

}  // namespace

void ReportDatabaseError(bool asError) {
    if (!DatabaseErrorPending()) return;
    // The state is cleared before raising, so it is empty whatever the raise goes on to do.
    const int32_t number = gDatabaseError.number;
    const std::string text = ReportText(number, gDatabaseError.detail);
    ClearDatabaseError();
    if (asError) RaiseError(number, text);
    else RaiseWarning(number, text);
}

namespace {

// "#n" with n from 1 to 99; the slot number, or 0 after an error.
int32_t ReadTableNumber(const TParStack& context) {
    // Without the "#" before the number, error 105 is raised.
    if (!TakeNumberSign()) {
        RaiseError(kTableNumberExpected);
        return 0;
    }
    int32_t number = 0;
    if (!ReadInteger(context, number)) return 0;
    if (number < kFirstTableSlot || number > kLastTableSlot) {
        RaiseError(kTableNumberOutOfRange);
        return 0;
    }
    return number;
}

int32_t ReadAssignedTableNumber(const TParStack& context) {
    const int32_t number = ReadTableNumber(context);
    // A 0 here means an error was already raised, so it passes through without a second one.
    if (number == 0 || gTables.slots[size_t(number)]) return number;
    RaiseError(kTableNumberUnassigned);
    return 0;
}

void DbOpen(const TParStack& context) {
    const int32_t number = ReadTableNumber(context);
    if (number == 0) return;
    std::string name;
    if (!ReadArgument(context, EvalMode::FileName)) return;
    name = gResult.Text();
    // A name that is too long raises 607 with the name cut to kLongestTableName characters.
    if (name.size() > kLongestTableName) return RaiseError(kFileNameInvalid, name.substr(0, kLongestTableName));
    // The slot is emptied before the open, so a failed open leaves it unassigned.
    CloseTableSlot(number);
    std::unique_ptr<DatabaseTable> table = DatabaseTable::Open(name);
    // A failed open is reported as an error. Failures after the table is assigned to the slot are
    // only warnings, and the slot stays assigned.
    if (!table) return ReportDatabaseError(true);
    // The reference is taken before the unique_ptr moves into the slot.
    DatabaseTable& opened = *table;
    AssignTableSlot(number, std::move(table));
    if (!opened.BeginWriting()) ReportDatabaseError(false);
    opened.Move(TableMove::Top);
    ReportDatabaseError(false);
    GiveIntegerResult(opened.RecordCount());
}

void DbUse(const TParStack& context) {
    const int32_t number = ReadAssignedTableNumber(context);
    if (number == 0) return;
    DatabaseTable& table = *gTables.slots[size_t(number)];
    gTables.current = number;
    // The table's memo width becomes the setting used by later memo commands.
    gSettings.dbMemoWidth = table.memoWidth;
    GiveIntegerResult(table.RecordCount());
}

void DbClose(const TParStack& context) {
    const int32_t number = ReadAssignedTableNumber(context);
    if (number == 0) return;
    // The count is read before closing, because the table is gone afterwards.
    const int32_t count = gTables.slots[size_t(number)]->RecordCount();
    CloseTableSlot(number);
    gTables.current = number;
    GiveIntegerResult(count);
}

std::string UpperAscii(std::string text) {
    UpperAsciiLetters(text);
    return text;
}

// The target's text, and the number that a record target stands for.
struct GoArguments {
    std::string target;
    int32_t count = 1;
    int32_t lastNumber = 0;
};

// Text names a move and, through atoi, may also be a record number, while a numeric argument is a
// record number. An optional second argument is the step count and replaces the record number, so
// GO 5, 7 goes to record 7.
bool ReadGoArguments(const TParStack& context, GoArguments& go) {
    if (!ReadArgument(context, EvalMode::AnyType)) return false;
    const bool text = gResult.resultType == ValueType::String;
    go.target = text ? UpperAscii(gResult.Text()) : std::string();
    // Text that is not a number gives 0, for example "TOP", so it is never taken as a record.
    go.lastNumber = text ? std::atoi(gResult.Text().c_str()) : gResult.resultInt;
    if (!ArgumentFollows()) return true;
    if (!ReadInteger(context, go.count)) return false;
    go.lastNumber = go.count;
    return true;
}

void DbGo(const TParStack& context) {
    GoArguments go;
    if (!ReadGoArguments(context, go)) return;
    DatabaseTable& table = *CurrentTableOrNull();
    // A count of 0 or less still moves one step.
    const int32_t steps = std::max(go.count, 1);
    if (go.target == "TOP" || go.target == "|<") {
        table.Move(TableMove::Top);
    } else if (go.target == "BOTTOM" || go.target == ">|") {
        table.Move(TableMove::Bottom);
    } else if (go.target == "NEXT" || go.target == ">") {
        table.MoveSteps(TableMove::Next, steps);
    } else if (go.target == "PREV" || go.target == "<") {
        table.MoveSteps(TableMove::Previous, steps);
    } else if (go.target == "INDEX" || go.target == "*") {
        table.GoToNth(go.count);
    } else if (go.lastNumber != 0) {
        table.GoTo(go.lastNumber);
    }
    GiveIntegerResult(table.CurrentRecord());
}

// OPEN needs no current table and reports its own errors. USE and CLOSE need no current table but
// do report afterwards.
const SubCommandRow kSlotSubCommands[] = {
    {"OPEN", DbOpen, false, false},
    {"USE", DbUse, false},
    {"CLOSE", DbClose, false},
    {"GO", DbGo},
};

// The slot commands are searched first, then the record, table and dialog rows; the first row
// whose name matches wins.
const SubCommandRow* FindSubCommand(const std::string& name) {
    for (std::span<const SubCommandRow> rows : {std::span<const SubCommandRow>(kSlotSubCommands), RecordSubCommands(),
                                                TableSubCommands(), RecordDialogSubCommands()}) {
        for (const SubCommandRow& row : rows) {
            if (name == row.name) return &row;
        }
    }
    return nullptr;
}

// An unknown name is the program's own "DB." procedure, or nothing at all.
void CallProgramSubCommand(const std::string& name, const TParStack& context) {
    // If there is no such procedure, the remaining arguments are still evaluated so they are
    // consumed. The result is 0 unless one of them failed.
    if (CallByName("DB.", name, context)) return;
    while (ArgumentFollows() && ReadArgument(context, EvalMode::AnyType)) {
    }
    if (!gResult.failed) GiveIntegerResult(0);
}

void FuncDb(const TParStack& context, bool& handled) {
    handled = true;
    // Clearing first keeps an error left by earlier code from being reported for this command.
    ClearDatabaseError();
    std::string name;
    if (!ReadText(context, name)) return;
    UpperAsciiLetters(name);
    const SubCommandRow* row = FindSubCommand(name);
    if (!row) return CallProgramSubCommand(name, context);
    if (row->needsTable && !RequireCurrentTable()) return;
    // The 0 result stands when a sub-command returns early without giving one.
    GiveIntegerResult(0);
    row->run(context);
    // An error pending after a failed command is not turned into a warning; the next line discards
    // it.
    if (row->reportsErrors && !gResult.failed) ReportDatabaseError(false);
    ClearDatabaseError();
    // Messages are pumped after each DB call unless fast mode is on.
    if (!gInterpreter.fastMode) PumpMessages();
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::Db, FuncDb},
};

}  // namespace

std::string TableTextToProgram(std::string text) {
    // Conversion is in place and keeps the length; empty text is returned as it is.
    if (gConsole.fontSlot == kOemFontSlot && !text.empty()) OemToCharBuffA(text.data(), text.data(), DWORD(text.size()));
    return text;
}

std::string ProgramTextToTable(std::string text) {
    if (gConsole.fontSlot == kOemFontSlot && !text.empty()) CharToOemBuffA(text.data(), text.data(), DWORD(text.size()));
    return text;
}

std::span<const FunctionBinding> DatabaseFunctionBindings() { return kFunctions; }

}  // namespace tandel
