// The table of user messages: which message numbers the window procedures queue, and what
// they answer to the sender.
#include "gui/user_messages.h"

#include <algorithm>
#include <cstdlib>

#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/event_registers.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kTooManyElements = 232;
constexpr int32_t kUserMessageMissing = 295;

// The table lives in gEvents, the event registers that the window procedures also use.
UserMessageTable& Table() { return gEvents.userMessages; }

// Searches the whole table, entry 0 included, for the first entry of `message`.
UserMessageEntry* Find(int32_t message) {
    auto& entries = Table().entries;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [message](const UserMessageEntry& e) { return e.message == message; });
    return found == entries.end() ? nullptr : &*found;
}

void Append(int32_t message) {
    UserMessageTable& table = Table();
    // count is raised before it is used as the index. Entry 0 is never filled by this path, the
    // first message lands in entry 1, and once entry kLast is used the next one raises the error.
    if (table.count >= UserMessageTable::kLast) return RaiseError(kTooManyElements);
    // No duplicate check is made. Registering a message twice adds two entries, and each removal
    // takes out only the first of them.
    table.entries[size_t(++table.count)] = {message, message};
}

void Remove(int32_t message) {
    UserMessageEntry* entry = Find(message);
    if (!entry) return;
    auto& entries = Table().entries;
    // The later entries shift down one place and the freed last slot is zeroed, which keeps
    // entries 1..count packed.
    std::copy(entry + 1, entries.data() + entries.size(), entry);
    entries.back() = {};
    --Table().count;
}

void Apply(int32_t n) {
    if (n == 0) {
        // 0 resets the whole table, count included.
        Table() = {};
    } else if (n > 0) {
        Append(n);
    } else {
        Remove(std::abs(n));
    }
}

// Token 55: n [, n ...]; 0 empties the table, n > 0 registers n, n < 0 removes |n|.
void StmtUserMessages(TParStack& context) {
    // Each comma-separated value is applied at once. In "0, 1025" the table is emptied and then
    // 1025 is registered, and a failing expression stops the statement with the earlier values
    // already applied.
    while (ArgumentPresent(gInterpreter.lineRest)) {
        EvaluateExpression(context, ',', EvalMode::Numeric);
        if (gResult.failed) return;
        Apply(gResult.resultInt);
    }
}

// 0 is refused because empty and cleared entries hold message 0, which Find would otherwise match.
bool IsRegistered(int32_t message) { return message > 0 && Find(message); }

// Function 137: message, result.
void FuncSetUserMessageResult(const TParStack& context, bool& handled) {
    int32_t message = 0;
    int32_t result = 0;
    if (!ReadIntegers(context, {&message, &result}, ')')) return;
    if (!IsRegistered(message)) {
        FailEvaluation(kUserMessageMissing);
        return;
    }
    // Find cannot return null here, since IsRegistered has just found the entry.
    Find(message)->result = result;
    GiveIntegerResult(1);
    // handled stays false when an argument cannot be read or the message is not registered.
    handled = true;
}

// Function 140: message.
void FuncIsUserMessage(const TParStack& context, bool& handled) {
    EvaluateExpression(context, ')', EvalMode::Numeric);
    if (gResult.failed) return;
    GiveIntegerResult(IsRegistered(gResult.resultInt) ? 1 : 0);
    handled = true;
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::UserMessages, StmtUserMessages},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::SetUserMessageResult, FuncSetUserMessageResult},
    {FunctionToken::IsUserMessage, FuncIsUserMessage},
};

}  // namespace

std::span<const StatementBinding> UserMessageStatementBindings() { return kStatements; }
std::span<const FunctionBinding> UserMessageFunctionBindings() { return kFunctions; }

}  // namespace tandel
