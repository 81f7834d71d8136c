// The storing half of INPUT: a line of text becomes the value of the target's kind.
#include "expr/input_storing.h"

#include "expr/assignment_statements.h"
#include "expr/conversions.h"
#include "expr/result_registers.h"

namespace tandel {

LastInputRegisters gLastInput;

namespace {

constexpr size_t kLongestLine = 32767;

// Leaves the value in the register of its kind and where the store path takes it from.
bool ConvertLine(std::string_view line, char kind, std::string& text) {
    switch (kind) {
        case '$':
            gLastInput.text.assign(line.substr(0, kLongestLine));
            text = gLastInput.text;
            return true;
        case '!':
            gLastInput.number = DecimalOfLine(line);
            gResult.resultFloat = gLastInput.number;
            return true;
        case '&':
            gLastInput.longInteger = NumbersOfString(line).integer;
            gResult.resultInt = gLastInput.longInteger;
            return true;
        case '%':
            gLastInput.integer = NumbersOfString(line).integer;
            gResult.resultInt = gLastInput.integer;
            return true;
        default:
            return true;  // areas come with the memory areas; the store path reports them
    }
}

}  // namespace

double DecimalOfLine(std::string_view line) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    const bool negative = !line.empty() && line.front() == '-';
    if (!line.empty() && (line.front() == '-' || line.front() == '+')) line.remove_prefix(1);
    const double magnitude = ParseDecimalLiteral(line).value_or(0.0);
    return negative ? -magnitude : magnitude;
}

void StoreInputLine(const TParStack& context, const std::string& target, std::string_view line) {
    StoreIntoTarget(context, target, [line](char kind, bool, std::string& text) { return ConvertLine(line, kind, text); });
}

}  // namespace tandel
