// The value of a plain operand: literals, variables, memory areas, type-character operands.
#include "expr/operand_values.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "expr/array_tables.h"
#include "expr/conversions.h"
#include "expr/escapes.h"
#include "expr/expression_settings.h"
#include "expr/member_resolver.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "expr/system_variables.h"
#include "expr/variable_tables.h"
#include "interp/errors.h"
#include "interp/program.h"
#include "interp/registers.h"
#include "interp/statement_tokens.h"

namespace tandel {
namespace {

constexpr int32_t kNotANumber = 214;
constexpr int32_t kNotDeclared = 215;
constexpr int32_t kAreaWithoutMemory = 243;

// The declaration statements use the evaluator to test names, so an unknown name is no error there.
bool NotFound(const std::string& operand) {
    const uint8_t token = gInterpreter.currentToken;
    if (token == TokenByte(StatementToken::Declare) || token == TokenByte(StatementToken::BindParameters))
        return true;
    return FailEvaluation(kNotDeclared, operand);
}

// Members of structures and objects belong to the member resolver, not to the scalar tables.
bool IsMemberReference(std::string_view name) {
    const bool leadingPoint = name.size() > 1 && name[0] == '.' && uint8_t(name[1]) > '@';
    return leadingPoint || ContainsMemberPath(name);
}

bool IsAreaMember(std::string_view name) {
    return name.starts_with('.') || Contains(name, "#.") || Contains(name, "#[");
}

int32_t AddressOf(const void* storage) { return int32_t(reinterpret_cast<uintptr_t>(storage)); }

// A leading type character: a system variable or a number literal in another base. The text
// form of '&', '%' and '!' operands follows the number the reader left.
bool ReadTypeCharacterOperand(ValueType type) {
    gResult.resultType = type;
    if (!ReadSystemVariable()) return false;
    const char typeCharacter = gResult.lastOperandText[0];
    if (typeCharacter == '&' || typeCharacter == '%') FormatInteger(gResult.resultInt, gResult.Text());
    if (typeCharacter == '!') FormatFloat(gResult.resultFloat, gResult.Text());
    return true;
}

bool LoadArea(const TVarPtr& area) {
    if (!area.bytes) return FailEvaluation(kAreaWithoutMemory);
    gResult.resultInt = AddressOf(area.bytes);
    gResult.resultFloat = gResult.resultInt;
    gResult.resultAreaKind = area.kind;
    gResult.resultAreaSize = area.size;
    gResult.resultAreaStruct = area.structNumber;
    gResult.resultType = area.kind == 'o' ? ValueType::Object : ValueType::Long;
    return true;
}

bool ReadArea(const std::string& name) {
    if (IsAreaMember(name)) return NotFound(name);
    const int32_t index = gVariables.areas.Find(name);
    if (index == 0) return NotFound(name);
    return LoadArea(gVariables.areas[index]);
}

void LoadString(const std::string& value) {
    gResult.resultType = ValueType::String;
    gResult.Text() = value;
    const StringNumbers numbers = NumbersOfString(gResult.Text());
    gResult.resultInt = numbers.integer;
    gResult.resultFloat = numbers.number;
}

void LoadFloat(double value) {
    gResult.resultType = ValueType::Float;
    gResult.resultFloat = value;
    gResult.resultInt = IntegerOfDouble(value);
    gResult.deferredText.DeferFloat(value);
}

void LoadInteger(int32_t value, ValueType type) {
    gResult.resultType = type;
    gResult.resultInt = value;
    gResult.resultFloat = value;
    gResult.deferredText.DeferInteger(value);
}

// Where a read notes what its name found; nothing for reads without a kept place.
void NoteFound(FoundVariable* found, char kind, int32_t index, uint64_t stamp) {
    if (found) *found = {kind, index, stamp};
}

bool ReadStringVariable(const std::string& name, FoundVariable* found) {
    const int32_t index = gVariables.strings.Find(name);
    if (index == 0) return NotFound(name);
    NoteFound(found, '$', index, gVariables.strings.Stamp());
    LoadString(gVariables.strings[index].value);
    return true;
}

bool ReadFloatVariable(const std::string& name, FoundVariable* found) {
    const int32_t index = gVariables.floats.Find(name);
    if (index == 0) return NotFound(name);
    NoteFound(found, '!', index, gVariables.floats.Stamp());
    LoadFloat(gVariables.floats[index].value);
    return true;
}

template <class Table>
bool ReadIntegerVariable(const Table& table, const std::string& name, ValueType type, EvalMode mode,
                         FoundVariable* found) {
    const int32_t index = table.Find(name);
    if (index == 0) return NotFound(name);
    const int32_t& value = table[index].value;
    if (mode == EvalMode::AddressOf) {
        gResult.resultType = ValueType::Address;
        gResult.resultInt = AddressOf(&value);
        return true;
    }
    NoteFound(found, type == ValueType::Int ? '%' : '&', index, table.Stamp());
    LoadInteger(value, type);
    return true;
}

bool ReadWholeArray(std::string_view name, const std::string& operand) {
    const int32_t index = gArrays.arrays.Find(name);
    if (index == 0) return NotFound(operand);
    gResult.resultType = ValueType::Array;
    gResult.resultInt = index;
    return true;
}

// The array a name gives: the entry noted in `array` while the array table has not changed
// since, otherwise a lookup, which is then noted there.
int32_t FindArray(std::string_view name, FoundVariable* array) {
    if (array && array->kind == kFoundArray && array->stamp == gArrays.arrays.Stamp()) return array->index;
    const int32_t index = gArrays.arrays.Find(name);
    if (array) *array = {kFoundArray, index, gArrays.arrays.Stamp()};
    return index;
}

// False for an array of areas, which has no element store.
bool LoadStoredElement(const TVarArr& array, int32_t linear) {
    const ValueType type = array.kind == '%' ? ValueType::Int : ValueType::Long;
    return VisitStore(array.kind, [&](auto& store) {
        const auto& value = array.dynamic ? store.List(array)[size_t(linear)] : store.Fixed(array, linear);
        using Element = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Element, int32_t>) {
            LoadInteger(value, type);
        } else if constexpr (std::is_same_v<Element, double>) {
            LoadFloat(value);
        } else {
            LoadString(value);
        }
    });
}

// The indices are evaluated from the operand's own text, which stays where it is while they
// are (it lies in the line rest being evaluated), so that places of the line table keep
// their plans. They note their own operands, so the element's text is noted again after them.
bool ReadElementOf(const TParStack& context, std::string_view operand, FoundVariable* array) {
    std::string_view name;
    std::string_view indexText;
    if (!SplitIndexedName(operand, name, indexText)) return false;
    if (indexText.empty()) return ReadWholeArray(name, std::string(operand));
    ArrayIndices indices;
    if (!EvaluateIndexList(context, indexText, indices)) return false;
    const int32_t index = FindArray(name, array);
    if (index == 0) return NotFound(std::string(operand));
    const TVarArr& element = gArrays.arrays[index];
    int32_t linear = 0;
    if (!ElementNumber(element, indices, false, linear)) return false;
    if (element.kind == '#') return LoadArea(gArrays.areas[size_t(element.position + linear)]);
    return LoadStoredElement(element, linear) || NotFound(std::string(operand));
}

// Up to nine digits always fit an integer, and the decimal parse would give exactly its
// value, so the common small literal skips the parse and the conversion back from the double.
std::optional<int32_t> ShortWholeLiteral(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The line table never changes while a program runs, so a literal with a point or an
// exponent has the same value each time its line runs: the parse is kept by its text. A
// protected program's decoded text is kept nowhere, so its literals are parsed each time.
class DecimalLiteralValues {
public:
    std::optional<double> ValueOf(std::string_view text) {
        if (text.size() > kLongestKept || gProgram.scrambled) return ParseDecimalLiteral(text);
        Slot& slot = slots_[SlotOf(text)];
        if (slot.used && std::string_view(slot.text, slot.length) == text) return slot.value;
        const std::optional<double> value = ParseDecimalLiteral(text);
        if (!value) return value;  // the warning is raised on every run
        slot.used = true;
        slot.length = uint8_t(text.copy(slot.text, kLongestKept));
        slot.value = *value;
        return value;
    }

private:
    static constexpr size_t kLongestKept = 23;
    static constexpr size_t kSlots = 64;
    struct Slot {
        bool used = false;
        uint8_t length = 0;
        char text[kLongestKept];
        double value = 0.0;
    };

    static size_t SlotOf(std::string_view text) {
        uint32_t hash = 2166136261u;
        for (const char c : text) hash = (hash ^ uint8_t(c)) * 16777619u;
        return hash % kSlots;
    }

    Slot slots_[kSlots];
};

DecimalLiteralValues gDecimalLiterals;

bool LoadLiteral(const KeptLiteral& literal) {
    gResult.resultInt = literal.integer;
    gResult.resultFloat = literal.number;
    gResult.resultType = literal.type;
    return true;
}

// Notes the literal where its place is kept; a text that is no number warns on every read.
bool ReadNumericLiteral(const std::string& text, OperandFacts* facts) {
    KeptLiteral literal;
    if (const std::optional<int32_t> whole = ShortWholeLiteral(text)) {
        literal = {ValueType::Long, *whole, double(*whole)};
    } else if (const std::optional<double> value = gDecimalLiterals.ValueOf(text)) {
        const ValueType type = text.find('.') == std::string::npos ? ValueType::Long : ValueType::Float;
        literal = {type, IntegerOfDouble(*value), *value};
    } else {
        gResult.resultType = ValueType::String;  // the text itself is the value
        RaiseWarning(kNotANumber, text);
        return true;
    }
    if (facts) facts->literal = literal;
    return LoadLiteral(literal);
}

// A name whose first or last character is `typeCharacter`: a type-character operand when it
// leads, or a variable of that table.
template <class ReadVariable>
bool ReadTyped(const std::string& operand, char typeCharacter, ValueType type, ReadVariable readVariable) {
    if (operand.front() == typeCharacter) return ReadTypeCharacterOperand(type);
    return readVariable(operand);
}

// Classifies the operand in lastOperandText and reads it; a scalar variable found by name is
// noted in `found` when there is one. `text` is the same operand as a view of the line rest,
// from which an element's indices are evaluated.
bool ReadClassifiedOperand(const TParStack& context, EvalMode mode, bool& stringLiteral, std::string_view text,
                           OperandFacts* facts) {
    FoundVariable* const found = facts ? &facts->variable : nullptr;
    const std::string& operand = gResult.lastOperandText;
    if (operand.empty()) return ReadNumericLiteral(operand, facts);
    const char first = operand.front();
    const char last = operand.back();
    if (IsStringLiteral(operand)) {
        stringLiteral = true;
        return ReadStringLiteral(operand, mode);
    }
    if (last == ']') return ReadElementOperand(context, text, nullptr);
    if (IsMemberReference(operand)) return ReadMemberValue(context, operand, mode);
    if (last == '#') return ReadArea(operand);
    if (first == '$' || last == '$') {
        return ReadTyped(operand, '$', ValueType::String,
                         [found](const std::string& name) { return ReadStringVariable(name, found); });
    }
    if (first == '!' || last == '!') {
        return ReadTyped(operand, '!', ValueType::Float,
                         [found](const std::string& name) { return ReadFloatVariable(name, found); });
    }
    if (first == '&' || last == '&') {
        return ReadTyped(operand, '&', ValueType::Long, [mode, found](const std::string& name) {
            return ReadIntegerVariable(gVariables.longs, name, ValueType::Long, mode, found);
        });
    }
    if (first == '%' || last == '%') {
        return ReadTyped(operand, '%', ValueType::Int, [mode, found](const std::string& name) {
            return ReadIntegerVariable(gVariables.ints, name, ValueType::Int, mode, found);
        });
    }
    return ReadNumericLiteral(operand, facts);
}

}  // namespace

bool FoundVariableHolds(const FoundVariable& found) {
    switch (found.kind) {
        case '%': return found.stamp == gVariables.ints.Stamp();
        case '&': return found.stamp == gVariables.longs.Stamp();
        case '!': return found.stamp == gVariables.floats.Stamp();
        case '$': return found.stamp == gVariables.strings.Stamp();
        default: return false;
    }
}

void LoadFoundVariable(const FoundVariable& found) {
    switch (found.kind) {
        case '%': return LoadInteger(gVariables.ints[found.index].value, ValueType::Int);
        case '&': return LoadInteger(gVariables.longs[found.index].value, ValueType::Long);
        case '!': return LoadFloat(gVariables.floats[found.index].value);
        default: return LoadString(gVariables.strings[found.index].value);
    }
}

bool FindVariableAgain(FoundVariable& found, std::string_view name) {
    const auto findIn = [&](const auto& table) {
        found.index = table.Find(name);
        found.stamp = table.Stamp();
        return found.index != 0;
    };
    switch (found.kind) {
        case '%': return findIn(gVariables.ints);
        case '&': return findIn(gVariables.longs);
        case '!': return findIn(gVariables.floats);
        case '$': return findIn(gVariables.strings);
        default: return false;
    }
}

bool IsStringLiteral(std::string_view operand) {
    return !operand.empty() && operand.front() == '"' && operand.back() == '"';
}

bool ReadStringLiteral(std::string_view operand, EvalMode mode) {
    gResult.resultType = ValueType::String;
    gResult.Text().assign(operand.substr(1, operand.size() < 2 ? 0 : operand.size() - 2));
    if (gExpressionSettings.escape == 0) return true;
    return ReplaceEscapes(gResult.Text(), mode == EvalMode::FileName);
}

bool ReadElementOperand(const TParStack& context, std::string_view operand, FoundVariable* array) {
    const bool read = ReadElementOf(context, operand, array);
    gResult.lastOperandText.assign(operand);
    return read;
}

FoundVariable FoundNumberArray(std::string_view name) {
    FoundVariable array;
    const int32_t index = FindArray(name, &array);
    const char kind = index == 0 ? 0 : gArrays.arrays[index].kind;
    if (kind != '%' && kind != '&' && kind != '!') return {};
    return array;
}

bool ReadFoundVariable(const FoundVariable& found) {
    if (!FoundVariableHolds(found)) return false;
    LoadFoundVariable(found);
    return true;
}

void ReadKeptLiteral(std::string_view operand, const KeptLiteral& literal) {
    gResult.deferredText.DeferLiteral(operand);
    LoadLiteral(literal);
}

// A kept variable's value replaces the operand's text; every other operand starts from it.
// Address-of reads are never kept.
bool ReadOperandValue(const TParStack& context, EvalMode mode, bool& stringLiteral, std::string_view operand,
                      OperandFacts* facts) {
    if (mode == EvalMode::AddressOf) facts = nullptr;
    if (facts && ReadFoundVariable(facts->variable)) return true;
    if (facts && facts->literal.type != ValueType::None) {
        ReadKeptLiteral(operand, facts->literal);
        return true;
    }
    gResult.Text().assign(operand);
    return ReadClassifiedOperand(context, mode, stringLiteral, operand, facts);
}

}  // namespace tandel
