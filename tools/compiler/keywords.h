// The statement tokens by source keyword and by number, looked up in the statement table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "interp/statement_tokens.h"

namespace tandel::compiler {

// Case-insensitive; tokens without a keyword are never found.
const StatementInfo* FindStatementByKeyword(std::string_view word);

// Nothing for token numbers that have no statement.
const StatementInfo* FindStatementByToken(uint8_t token);

// Upper-cases a-z only, as the runtime does when it compares names and labels.
std::string UpperCaseAscii(std::string_view text);

}  // namespace tandel::compiler
