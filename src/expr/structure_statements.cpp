// STRUCT and CLASS definitions, WITH and its end.
#include "expr/structure_statements.h"

#include <string>

#include "expr/name_case.h"
#include "expr/structure_tables.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kBadStructureName = 129;
constexpr int32_t kWithMissing = 133;

// The rest of the line after the keyword is the definition; the kind is 's' for a structure and
// 'o' for a class.
void StmtStructDefinition(TParStack&) { DefineStructure(gInterpreter.lineRest, 's'); }

void StmtClassDefinition(TParStack&) { DefineStructure(gInterpreter.lineRest, 'o'); }

// Only an area or an area-array element can be what '.'-names refer to.
void StmtWith(TParStack&) {
    std::string name(TrimBlanks(gInterpreter.lineRest));
    // The name is upper-cased before the test so that it compares the way stored names do; "pt#"
    // and "pts#[2]" pass.
    UpperVarName(name);
    if (!name.ends_with('#') && !Contains(name, "#[")) return RaiseError(kBadStructureName, name);
    // WITH blocks nest: the current prefix is saved on the stack and END WITH brings it back.
    gStructures.prefixStack.push_back(std::move(gStructures.prefix));
    gStructures.prefix = std::move(name);
}

void StmtEndWith(TParStack&) {
    // An END WITH with no open WITH raises the error and leaves the prefix as it is.
    if (gStructures.prefixStack.empty()) return RaiseError(kWithMissing);
    gStructures.prefix = std::move(gStructures.prefixStack.back());
    gStructures.prefixStack.pop_back();
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::StructDefinition, StmtStructDefinition},
    {StatementToken::ClassDefinition, StmtClassDefinition},
    {StatementToken::With, StmtWith},
    {StatementToken::EndWith, StmtEndWith},
};

}  // namespace

std::span<const StatementBinding> StructureStatementBindings() { return kBindings; }

}  // namespace tandel
