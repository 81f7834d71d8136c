// The statements of the loop itself: the end line and the no-operation tokens.
#include "interp/core_statements.h"

#include "interp/registers.h"

namespace tandel {
namespace {

void StmtEndLine(TParStack&) { gInterpreter.stop = true; }

constexpr StatementBinding kBindings[] = {
    {StatementToken::EndLine, StmtEndLine},
};

}  // namespace

std::span<const StatementBinding> CoreStatementBindings() { return kBindings; }

}  // namespace tandel
