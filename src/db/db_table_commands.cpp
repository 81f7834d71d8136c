// The DB sub-commands on a whole table: FIND, SEEK, INDEX, CREATEINDEX, PACK and CREATE.
#include <windows.h>

#include <string>
#include <vector>

#include "db/database_errors.h"
#include "db/db_commands.h"
#include "db/table_create.h"
#include "db/table_slots.h"
#include "expr/function_arguments.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "interp/errors.h"

namespace tandel {

namespace {

constexpr int32_t kFileNameInvalid = 607;
constexpr int32_t kIndexNameInvalid = 616;
constexpr int32_t kExpressionInvalid = 611;

DatabaseTable& Current() { return *CurrentTableOrNull(); }

// A name that is too long raises the caller's error number with the name cut to kLongestTableName
// characters.
bool ReadFileNameArgument(const TParStack& context, std::string& name, int32_t tooLongError) {
    if (!ReadArgument(context, EvalMode::FileName)) return false;
    name = gResult.Text();
    if (name.size() <= kLongestTableName) return true;
    RaiseError(tooLongError, name.substr(0, kLongestTableName));
    return false;
}

void DbFind(const TParStack& context) {
    std::string key;
    int32_t exact = 0;
    if (!ReadText(context, key) || !ReadInteger(context, exact)) return;
    // The key is converted to table text before the search. A nonzero second argument asks for an
    // exact match.
    GiveIntegerResult(Current().Find(ProgramTextToTable(std::move(key)), exact != 0));
}

std::string UpperLocale(std::string text) {
    // Locale-aware uppercasing, so SEEK ignores case for non-ASCII letters too.
    if (!text.empty()) CharUpperBuffA(text.data(), DWORD(text.size()));
    return text;
}

// Mode 0 matches anywhere, 1 matches a prefix, and 2 matches equal text after trimming blanks; any
// other mode never matches. Field "SMITH  " and wanted "SMITH" match in all three modes.
bool SeekMatches(const std::string& field, const std::string& wanted, int32_t mode) {
    switch (mode) {
        case 0: return field.find(wanted) != std::string::npos;
        case 1: return field.rfind(wanted, 0) == 0;
        case 2: return TrimBlanks(field) == TrimBlanks(wanted);
        default: return false;
    }
}

void DbSeek(const TParStack& context) {
    std::string name, wanted;
    int32_t mode = 0;
    if (!ReadText(context, name) || !ReadText(context, wanted)) return;
    if (ArgumentFollows() && !ReadInteger(context, mode)) return;
    wanted = UpperLocale(ProgramTextToTable(std::move(wanted)));
    DatabaseTable& table = Current();
    // The scan starts at the current record, not the top. An empty table or one already at its end
    // gives 0.
    if (table.RecordCount() == 0 || table.AtEnd()) return GiveIntegerResult(0);
    do {
        std::string bytes;
        // An unknown field name ends the scan, and the result is 0.
        if (!table.ReadField(name, bytes)) break;
        if (SeekMatches(UpperLocale(bytes), wanted, mode)) return GiveIntegerResult(table.CurrentRecord());
    } while (table.Move(TableMove::Next));
    GiveIntegerResult(0);
}

// Splits at commas and drops blank parts, keeping each name untrimmed: "A, ,B" gives "A" and "B".
// The <= test also examines the empty part after a trailing comma, which is then dropped.
std::vector<std::string> IndexNames(const std::string& list) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        std::string name = list.substr(start, comma - start);
        if (!TrimBlanks(name).empty()) names.push_back(name);
        start = comma + 1;
    }
    return names;
}

void DbIndex(const TParStack& context) {
    std::string list;
    if (!ReadArgument(context, EvalMode::FileName)) return;
    list = gResult.Text();
    const std::vector<std::string> names = IndexNames(list);
    for (const std::string& name : names) {
        if (name.size() > kLongestTableName) return RaiseError(kIndexNameInvalid, name.substr(0, kLongestTableName));
    }
    // Any error from the move to the top is discarded, so only the index opening decides the 1 or
    // 0 result.
    Current().Move(TableMove::Top);
    ClearDatabaseError();
    GiveIntegerResult(Current().OpenIndexes(names) ? 1 : 0);
}

void DbCreateIndex(const TParStack& context) {
    std::string name, expression;
    if (!ReadFileNameArgument(context, name, kIndexNameInvalid) || !ReadText(context, expression)) return;
    if (Current().CreateIndex(WithDefaultExtension(name, ".NDX"), expression)) return GiveIntegerResult(1);
    // A failure with no engine error becomes engine 601, reported as 611, with the expression as
    // its detail.
    if (!DatabaseErrorPending()) SetEngineError(601, expression);
    GiveIntegerResult(0);
}

void DbPack(const TParStack&) {
    Current().Pack();
    GiveIntegerResult(Current().RecordCount());
}

void DbCreate(const TParStack& context) {
    std::string table, definitions;
    if (!ReadFileNameArgument(context, table, kFileNameInvalid) ||
        !ReadFileNameArgument(context, definitions, kFileNameInvalid)) {
        return;
    }
    // The table is created only if its definitions file was read.
    const auto fields = ReadFieldDefinitions(definitions);
    GiveIntegerResult(fields && CreateTable(table, *fields) ? 1 : 0);
}

// INDEX reports no pending error afterwards, and CREATE needs no current table.
const SubCommandRow kRows[] = {
    {"FIND", DbFind},
    {"SEEK", DbSeek},
    {"INDEX", DbIndex, true, false},
    {"CREATEINDEX", DbCreateIndex},
    {"PACK", DbPack},
    {"CREATE", DbCreate, false},
};

}  // namespace

std::span<const SubCommandRow> TableSubCommands() { return kRows; }

}  // namespace tandel
