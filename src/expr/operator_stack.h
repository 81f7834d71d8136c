// The operator stack of the evaluator: reading operators, their priorities and applying them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/deferred_number_text.h"

namespace tandel {

struct OperatorEntry {
    double leftFloat = 0.0;
    std::string leftStr;  // out of date while leftText is pending
    DeferredNumberText leftText;
    char code = 0;
    uint8_t priority = 0;
};

// Entries above operatorTop stay allocated so that their strings keep their capacity.
// Each nesting level (parentheses, argument lists, callbacks) reduces only down to its floor.
struct OperatorStack {
    std::vector<OperatorEntry> entries;
    int32_t operatorTop = 0;
    int32_t operatorFloor = 0;
};

extern OperatorStack gOperators;

struct Operator {
    char code = 0;
    uint8_t priority = 0;
    uint8_t length = 1;  // bytes it takes in the line: 1, or 4 for a 0x15 token
};

// The operator at the front of `text`: a single byte + - * / \ ^ = < >, or the four-byte
// token 0x15, code, priority digit, one more byte.
std::optional<Operator> ReadOperator(std::string_view text);

// Pushes the current result as the left operand of `op`.
void PushOperator(Operator op);

// Reduces the topmost entry with the current result and pops it. Returns false when it
// raised an error (the evaluation then ends).
bool ApplyTopOperator();

// Applies entries while the top is above the floor and its priority is at least `priority`
// (0 applies all of this level).
bool ReduceOperators(uint8_t priority = 0);

}  // namespace tandel
