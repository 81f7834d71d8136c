// The DB function (token 210): its sub-commands, their arguments, results and reports.
#pragma once

#include <span>
#include <string>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"

namespace tandel {

std::span<const FunctionBinding> DatabaseFunctionBindings();
std::span<const SystemVariableBinding> DatabaseSystemVariables();

// Shared by the sub-command files.
using SubCommand = void (*)(const TParStack& context);

struct SubCommandRow {
    const char* name;
    SubCommand run;
    bool needsTable = true;
    bool reportsErrors = true;  // a pending database error becomes a warning afterwards
};

std::span<const SubCommandRow> RecordSubCommands();
std::span<const SubCommandRow> TableSubCommands();
std::span<const SubCommandRow> RecordDialogSubCommands();

// A pending database error as an error or a warning with its message and detail; then none is pending.
void ReportDatabaseError(bool asError);

// Under the OEM console font tables hold OEM text: reads convert to ANSI, writes back.
std::string TableTextToProgram(std::string text);
std::string ProgramTextToTable(std::string text);

}  // namespace tandel
