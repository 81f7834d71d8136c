// The command tokens as an enum and a table, both generated from statement_tokens.def.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tandel {

// Each entry in the definitions file becomes one enumerator with its given number.
enum class StatementToken : uint8_t {
#define TANDEL_STATEMENT(number, identifier, keyword, flags) identifier = number,
#include "interp/statement_tokens.def"
#undef TANDEL_STATEMENT
};

struct StatementInfo {
    uint8_t token;
    std::string_view identifier;
    std::string_view keyword;
    bool jumpTarget;
};

// The same file is expanded again, so the table lists the statements in the same order as the
// enum. JUMP is defined as true so that a flags column of JUMP sets jumpTarget.
inline constexpr StatementInfo kStatementTable[] = {
#define JUMP true
#define TANDEL_STATEMENT(number, identifier, keyword, flags) {number, #identifier, keyword, bool(flags)},
#include "interp/statement_tokens.def"
#undef TANDEL_STATEMENT
#undef JUMP
};

// The byte used to index the 256-entry dispatch table and to compare against a line's first byte.
constexpr uint8_t TokenByte(StatementToken token) { return uint8_t(token); }

}  // namespace tandel
