// The statement tokens by source keyword and by number, looked up in the statement table.
#include "keywords.h"

namespace tandel::compiler {

std::string UpperCaseAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return upper;
}

const StatementInfo* FindStatementByKeyword(std::string_view word) {
    const std::string upper = UpperCaseAscii(word);
    for (const StatementInfo& info : kStatementTable) {
        if (!info.keyword.empty() && info.keyword == upper) return &info;
    }
    return nullptr;
}

const StatementInfo* FindStatementByToken(uint8_t token) {
    for (const StatementInfo& info : kStatementTable) {
        if (info.token == token) return &info;
    }
    return nullptr;
}

}  // namespace tandel::compiler
