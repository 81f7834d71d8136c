// The reader of operands that begin with a type character.
#include "expr/system_variables.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "db/db_commands.h"
#include "db/sql_statements.h"
#include "devices/mci_function.h"
#include "expr/conversions.h"
#include "expr/escapes.h"
#include "expr/expression_settings.h"
#include "expr/interpreter_system_variables.h"
#include "expr/platform_system_variables.h"
#include "expr/regex_functions.h"
#include "expr/result_registers.h"
#include "graphics/drawing_system_variables.h"
#include "gui/console_system_variables.h"
#include "gui/dialogs.h"
#include "gui/event_system_variables.h"
#include "gui/item_list_statements.h"
#include "gui/menus.h"
#include "gui/rich_edit_group.h"
#include "gui/subclassing.h"
#include "interp/program.h"
#include "net/download_function.h"
#include "net/ftp_function.h"
#include "ogl/opengl_functions.h"
#include "system/file_slot_statements.h"
#include "system/program_functions.h"

namespace tandel {
namespace {

// Raised when no reader, named constant or literal accepts the operand.
constexpr int32_t kUnknownSystemVariable = 100;
// A second operand byte of this value marks a named constant; the next four bytes give the program
// line that holds its value.
constexpr uint8_t kNamedConstant = 0xFE;
constexpr size_t kConstantLineIndexBytes = 4;
// A constant's line: the command token and six blanks before the value text.
constexpr size_t kConstantValueOffset = 7;

// One slot per token byte; type1 is looked up once when the table is built, so each read only
// checks a flag.
struct SystemVariableEntry {
    SystemVariableReader reader = nullptr;
    bool type1 = false;
};

using SystemVariableTable = std::array<SystemVariableEntry, 256>;

// Expands the token list into one case per token returning its type1 flag; a byte absent from the
// list gives false.
constexpr bool IsType1(uint8_t token) {
    switch (token) {
#define TANDEL_SYSTEM_VARIABLE(number, identifier, keyword, type1) \
    case number: return type1;
#include "expr/system_variable_tokens.def"
#undef TANDEL_SYSTEM_VARIABLE
    }
    return false;
}

SystemVariableTable BuildTable() {
    SystemVariableTable table{};
    // Lists are visited in this order, so a token bound in two lists keeps the later list's
    // reader; unbound slots keep a null reader.
    for (std::span<const SystemVariableBinding> bindings :
         {InterpreterSystemVariables(), PlatformSystemVariables(), EventSystemVariables(), ConsoleSystemVariables(),
          RegexSystemVariables(), ProgramSystemVariables(), DrawingSystemVariables(), FileSystemVariables(),
          ItemListSystemVariables(), MenuSystemVariables(), DialogSystemVariables(), DatabaseSystemVariables(),
          DownloadSystemVariables(), FtpSystemVariables(), OdbcSystemVariables(),
          SubclassSystemVariables(), OpenGlSystemVariables(), RichEditSystemVariables(),
          MciSystemVariables()}) {
        for (const SystemVariableBinding& binding : bindings) {
            const uint8_t token = uint8_t(binding.token);
            table[token] = {binding.reader, IsType1(token)};
        }
    }
    return table;
}

const SystemVariableTable& SystemVariables() {
    static const SystemVariableTable table = BuildTable();
    return table;
}

// Octal and binary digits, upper-cased byte by byte: blanks before the first digit are
// skipped, a '-' before it negates, a '-' after a digit ends the reading.
std::optional<int32_t> ReadInBase(std::string_view digits, uint32_t base) {
    uint32_t value = 0;
    bool negative = false;
    bool anyDigit = false;
    for (char c : digits) {
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        if (c == ' ' && !anyDigit) continue;
        if (c == '-') {
            if (anyDigit) break;
            negative = true;
            continue;
        }
        // Letters were upper-cased, so 'a' becomes 'A' and gives 17, above any base here; bytes
        // below '0', a blank after a digit among them, wrap to huge values; both give no value.
        const uint32_t digit = uint32_t(uint8_t(c) - '0');
        if (digit >= base) return std::nullopt;
        // For "101" in base 2 the value runs 1, 2, 5; for "-17" in base 8 it runs 1, 15 and the
        // result is -15; an operand with no digits reads as 0.
        value = value * base + digit;
        anyDigit = true;
    }
    return int32_t(negative ? 0 - value : value);
}

std::optional<int32_t> ReadNumberLiteral(std::string_view operand) {
    switch (operand[0]) {
        case '$': {
            const StringNumbers numbers = NumbersOfString(operand);
            if (!numbers.complete) return std::nullopt;
            return numbers.integer;
        }
        case '&': return ReadInBase(operand.substr(1), 8);
        case '%': return ReadInBase(operand.substr(1), 2);
        default: return std::nullopt;
    }
}

bool ReadLiteral(std::string_view operand) {
    const std::optional<int32_t> literal = ReadNumberLiteral(operand);
    if (!literal) return false;
    // A literal is always typed Long with its decimal text, so &17 gives 15 and the text "15".
    gResult.resultInt = *literal;
    gResult.Text() = std::to_string(*literal);
    gResult.resultType = ValueType::Long;
    return true;
}

// A text constant loses its enclosing quotes; a lone quote is an empty text.
void UnquoteConstantText(std::string& text) {
    if (text == "\"") return text.clear();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
}

bool ReadNamedConstant(std::string_view operand) {
    if (operand.size() < 2 + kConstantLineIndexBytes) return false;
    uint32_t index = 0;
    for (size_t i = 0; i < kConstantLineIndexBytes; ++i) index |= uint32_t(uint8_t(operand[2 + i])) << (8 * i);
    // An index of 0 or past the last line is no constant, so the caller raises error 100.
    if (index < 1 || index > uint32_t(gProgram.LineCount())) return false;
    std::string line;
    gProgram.CopyLine(int32_t(index), line);
    std::string text = line.size() > kConstantValueOffset ? line.substr(kConstantValueOffset) : std::string();
    // Only a '$' operand sets the type here; others leave resultType as it was.
    if (operand[0] == '$') {
        gResult.resultType = ValueType::String;
        UnquoteConstantText(text);
        // A bad escape raises its error and marks the evaluation failed; the caller sees it.
        if (gExpressionSettings.escape != 0) ReplaceEscapes(text, false);
    }
    const StringNumbers numbers = NumbersOfString(text);
    const std::optional<double> number = ParseDecimalLiteral(text);
    // The number forms come from the text even for a string constant; text that is no decimal
    // literal gives 0 in both.
    gResult.resultInt = number ? numbers.integer : 0;
    gResult.resultFloat = number.value_or(0.0);
    gResult.Text() = std::move(text);
    return true;
}

bool ReadToken(uint8_t token) {
    const SystemVariableEntry& entry = SystemVariables()[token];
    if (!entry.reader) return false;
    entry.reader();
    if (entry.type1) gResult.resultType = ValueType::String;
    return true;
}

bool ReadOperand(std::string_view operand) {
    // Byte 0 is the type character and byte 1 the token; a one-byte operand tries token 0.
    const uint8_t token = operand.size() > 1 ? uint8_t(operand[1]) : 0;
    if (token == kNamedConstant) return ReadNamedConstant(operand);
    // A second byte bound to a reader wins, so a literal is read only when that byte has no
    // reader.
    return ReadToken(token) || ReadLiteral(operand);
}

}  // namespace

bool ReadSystemVariable() {
    // Cleared first so that a reader setting one form leaves 0 in the other.
    gResult.resultInt = 0;
    gResult.resultFloat = 0.0;
    // A copy: text readers overwrite the text register, which holds the operand.
    const std::string operand = gResult.Text();
    if (!ReadOperand(operand)) return FailEvaluation(kUnknownSystemVariable);
    // A reader or an escape may have failed the evaluation after the operand was accepted; that
    // error stands and nothing more is set.
    if (gResult.failed) return false;
    // Int values also travel in the float form the operators use.
    if (gResult.resultFloat == 0.0) gResult.resultFloat = gResult.resultInt;
    return true;
}

}  // namespace tandel
