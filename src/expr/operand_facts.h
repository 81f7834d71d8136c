// What the evaluator learnt about the operands at each place of the line table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "expr/value_types.h"

namespace tandel {

inline constexpr char kFoundArray = '[';

// The variable a plain operand's name found: its table by suffix ('%', '&', '!', '$'; kFoundArray
// for the array table; 0 for none yet), its entry, and the table's stamp at the time, which says
// whether it still holds.
struct FoundVariable {
    char kind = 0;
    int32_t index = 0;
    uint64_t stamp = 0;
};

// A numeric literal's value, which its text alone gives (type None: no literal read here yet).
struct KeptLiteral {
    ValueType type = ValueType::None;
    int32_t integer = 0;
    double number = 0.0;
};

struct OperandFacts {
    std::size_t end = 0;  // where the first operand ends (FindOperandEnd)
    FoundVariable variable;
    KeptLiteral literal;
};

// The line table never changes while a program runs, so the scan of an operand and the
// variable its name found can be kept by the place in the line. A place is the view the
// evaluator starts from (where it begins, how long it is) and the delimiter: the same three
// always give the same scan. Views outside the line table (copies, the protected programs'
// decoded lines) are not kept. A fixed number of slots: a place that meets another's slot
// takes it over.
class OperandFactsCache {
public:
    OperandFactsCache();
    // The facts kept for that place, made on first sight; nullptr for text outside the line table.
    OperandFacts* FactsAt(std::string_view text, char delimiter);
    // Drops everything kept: for a new line table (the loader makes one per process).
    void Forget();

private:
    struct Slot {
        const char* begin = nullptr;
        std::size_t length = 0;
        char delimiter = 0;
        OperandFacts facts;
    };
    std::vector<Slot> slots_;
};

extern OperandFactsCache gOperandFacts;

}  // namespace tandel
