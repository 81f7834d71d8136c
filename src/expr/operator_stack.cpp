// The operator stack of the evaluator: reading operators, their priorities and applying them.
#include "expr/operator_stack.h"

#include <cmath>

#include "expr/conversions.h"
#include "expr/result_registers.h"

namespace tandel {

OperatorStack gOperators;

namespace {

constexpr char kFourByteOperator = 0x15;
constexpr int32_t kInvalidFunctionValue = 200;
constexpr int32_t kDivisionByZero = 201;

struct SingleByteOperator {
    char code;
    uint8_t priority;
};

constexpr SingleByteOperator kSingleByteOperators[] = {
    {'^', 5}, {'*', 4}, {'/', 4}, {'\\', 4}, {'+', 3}, {'-', 3}, {'=', 2}, {'<', 2}, {'>', 2},
};

// A negative base is accepted with a whole exponent, so that a negated first operand
// keeps the mathematical power (-2^2 is 4). pow, unlike exp(ln x * y), gives whole powers
// exactly, so that their integer is not one less (2^3^2 is 64, not 63.99...).
bool Power(double left, double right, double& result) {
    if (left <= 0 && (left == 0 || right != std::trunc(right))) return FailEvaluation(kInvalidFunctionValue);
    result = std::pow(left, right);
    return true;
}

// The integers of both sides for \ and MOD; a right side whose integer is 0 divides by 0 too.
bool IntegerOperands(const OperatorEntry& left, int64_t& l, int64_t& r) {
    l = IntegerOfDouble(left.leftFloat);
    r = IntegerOfDouble(gResult.resultFloat);
    return gResult.resultFloat != 0 && r != 0 ? true : FailEvaluation(kDivisionByZero);
}

bool Compare(OperatorEntry& left) {
    int order;
    if (gResult.resultType == ValueType::String) {
        left.leftText.WriteInto(left.leftStr);
        const int difference = std::string_view(left.leftStr).compare(gResult.Text());  // byte order
        order = (difference > 0) - (difference < 0);
    } else {
        const double l = left.leftFloat;
        const double r = gResult.resultFloat;
        if (!(l < r) && !(l > r) && !(l == r)) return left.code == '#';  // NaN is unequal to all
        order = (l > r) - (l < r);
    }
    switch (left.code) {
        case '=': return order == 0;
        case '#': return order != 0;
        case '<': return order < 0;
        case '>': return order > 0;
        case 'G': return order >= 0;
        default: return order <= 0;  // 'L'
    }
}

bool SetResult(double value, ValueType type) {
    gResult.resultFloat = value;
    gResult.resultInt = IntegerOfDouble(value);
    gResult.resultType = type;
    return true;
}

// A result that is a 32-bit integer already needs no conversion back from its double.
bool SetWholeResult(int32_t value, ValueType type) {
    gResult.resultFloat = value;
    gResult.resultInt = value;
    gResult.resultType = type;
    return true;
}

// A string result and an unknown code keep the right operand and only convert its float form.
bool KeepResult() {
    gResult.resultInt = IntegerOfDouble(gResult.resultFloat);
    return true;
}

// Computes L op R into the result registers; false when it raised an error.
bool Combine(OperatorEntry& left) {
    const double l = left.leftFloat;
    const double r = gResult.resultFloat;
    int64_t li, ri;
    double power = 0.0;
    switch (left.code) {
        case '+':
            if (gResult.resultType == ValueType::String) {
                left.leftText.WriteInto(left.leftStr);
                gResult.Text().insert(0, left.leftStr);
                return KeepResult();
            }
            return SetResult(l + r, ValueType::Float);
        case '-': return SetResult(l - r, ValueType::Float);
        case '*': return SetResult(l * r, ValueType::Float);
        case '/':
            if (r == 0) return FailEvaluation(kDivisionByZero);
            return SetResult(l / r, ValueType::Float);
        case '^':
            if (!Power(l, r, power)) return false;
            return SetResult(power, ValueType::Float);
        case '\\':
            if (!IntegerOperands(left, li, ri)) return false;
            return SetWholeResult(int32_t(li / ri), ValueType::Int);
        case 'M':
            if (!IntegerOperands(left, li, ri)) return false;
            return SetWholeResult(int32_t(li % ri), ValueType::Float);  // both sides are 32-bit
        case '=': case '#': case '<': case '>': case 'G': case 'L':
            return SetWholeResult(Compare(left) ? 1 : 0, ValueType::Int);
        case 'U': return SetWholeResult(l != 0 && r != 0 ? 1 : 0, ValueType::Int);
        case 'O': return SetWholeResult(l != 0 || r != 0 ? 1 : 0, ValueType::Int);
        case 'a': return SetWholeResult(IntegerOfDouble(l) & IntegerOfDouble(r), ValueType::Int);
        case '|': return SetWholeResult(IntegerOfDouble(l) | IntegerOfDouble(r), ValueType::Int);
        case 'l':
            return SetWholeResult(int32_t(uint32_t(IntegerOfDouble(l)) << (uint32_t(IntegerOfDouble(r)) % 32)),
                                  ValueType::Int);
        case 'r':
            return SetWholeResult(int32_t(uint32_t(IntegerOfDouble(l)) >> (uint32_t(IntegerOfDouble(r)) % 32)),
                                  ValueType::Int);
        default: return KeepResult();  // an unknown code only converts the result
    }
}

}  // namespace

std::optional<Operator> ReadOperator(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] == kFourByteOperator) {
        if (text.size() < 4) return std::nullopt;
        return Operator{text[1], uint8_t(text[2] - '0'), 4};
    }
    for (const SingleByteOperator& op : kSingleByteOperators) {
        if (op.code == text[0]) return Operator{op.code, op.priority, 1};
    }
    return std::nullopt;
}

void PushOperator(Operator op) {
    std::vector<OperatorEntry>& entries = gOperators.entries;
    if (size_t(gOperators.operatorTop) == entries.size()) entries.emplace_back();
    OperatorEntry& entry = entries[size_t(gOperators.operatorTop++)];
    entry.leftFloat = gResult.resultFloat;
    // A number's text is taken along unformatted: only a string on the right side reads it.
    entry.leftText = gResult.deferredText;
    if (!entry.leftText.Pending()) entry.leftStr.assign(gResult.Text());
    entry.code = op.code;
    entry.priority = op.priority;
}

bool ApplyTopOperator() {
    OperatorEntry& left = gOperators.entries[size_t(--gOperators.operatorTop)];
    if (!Combine(left)) return false;
    if (gResult.resultType != ValueType::String) gResult.deferredText.DeferFloat(gResult.resultFloat);
    return true;
}

bool ReduceOperators(uint8_t priority) {
    while (gOperators.operatorTop > gOperators.operatorFloor &&
           gOperators.entries[size_t(gOperators.operatorTop - 1)].priority >= priority) {
        if (!ApplyTopOperator()) return false;
    }
    return true;
}

}  // namespace tandel
