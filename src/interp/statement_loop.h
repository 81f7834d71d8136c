// The statement loop: fetches each line, dispatches its token, pumps messages.
#pragma once

#include <cstdint>
#include <string_view>

#include "interp/par_stack.h"
#include "interp/statement_tokens.h"

namespace tandel {

using StatementHandler = void (*)(TParStack& context);

struct StatementBinding {
    StatementToken token;
    StatementHandler handler;
};

// Executes lines startIndex + 1, startIndex + 2, ... with `record`, the parameter record the
// caller made for this run alone.
void RunStatementLoop(TParStack& record, int32_t startIndex);

// True when the rest of line holds an argument: it compares greater than " ".
bool ArgumentPresent(std::string_view rest);

}  // namespace tandel
