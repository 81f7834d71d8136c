// The DB sub-commands that open record dialogs on the current table: EDIT and BROWSE.
#include <string>

#include "db/db_commands.h"
#include "db/record_dialogs.h"
#include "db/table_slots.h"
#include "expr/function_arguments.h"
#include "gui/function_results.h"

namespace tandel {

namespace {

// x, y, caption, field list, mode
void DbEdit(const TParStack& context) {
    EditRequest request;
    std::string list;
    if (!ReadInteger(context, request.x) || !ReadInteger(context, request.y) || !ReadText(context, request.caption) ||
        !ReadText(context, list) || !ReadInteger(context, request.mode)) {
        return;
    }
    request.fields = ParseDialogFields(list);
    GiveIntegerResult(RunEditDialog(*CurrentTableOrNull(), request));
}

// x, y, caption, visible rows, field list, mode
void DbBrowse(const TParStack& context) {
    BrowseRequest request;
    std::string list;
    if (!ReadInteger(context, request.x) || !ReadInteger(context, request.y) || !ReadText(context, request.caption) ||
        !ReadInteger(context, request.rows) || !ReadText(context, list) || !ReadInteger(context, request.mode)) {
        return;
    }
    request.fields = SplitBrowseFieldLists(list);
    GiveIntegerResult(RunBrowseDialog(*CurrentTableOrNull(), request));
}

const SubCommandRow kRows[] = {
    {"EDIT", DbEdit},
    {"BROWSE", DbBrowse},
};

}  // namespace

std::span<const SubCommandRow> RecordDialogSubCommands() { return kRows; }

}  // namespace tandel
