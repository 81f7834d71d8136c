// The table from command token to statement handler, filled from each subsystem's bindings.
#include "interp/statement_dispatch.h"

#include <initializer_list>
#include <span>

#include "interp/core_statements.h"

namespace tandel {
namespace {

StatementDispatch BuildDispatch() {
    StatementDispatch dispatch{};
    for (std::span<const StatementBinding> bindings : {CoreStatementBindings()}) {
        for (const StatementBinding& binding : bindings) dispatch[TokenByte(binding.token)] = binding.handler;
    }
    return dispatch;
}

}  // namespace

const StatementDispatch& Statements() {
    static const StatementDispatch dispatch = BuildDispatch();
    return dispatch;
}

}  // namespace tandel
