// The expression evaluator on operand text as the program writer stores it, at the error
// level that reports nothing. Function tokens outside the pure ones are swapped for pure ones:
// the driver tests the evaluator, not what a random call of a window or file function does.
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "../evaluator_reset.h"
#include "compiler/compile.h"
#include "expr/evaluator.h"
#include "expr/expression_settings.h"
#include "expr/operator_stack.h"
#include "expr/result_registers.h"
#include "expr/variable_tables.h"
#include "fuzz_driver.h"
#include "fuzz_settings.h"
#include "interp/errors.h"
#include "interp/par_stack.h"
#include "interp/program.h"
#include "interp/registers.h"
#include "startup/loader.h"

namespace tandel::fuzz {
namespace {

// One entry of the function token table: the byte that stands for the function in stored operand
// text, and its keyword.
struct FunctionToken {
    uint8_t number;
    std::string_view keyword;
};

// Expanded from expr/function_tokens.def, one entry for each TANDEL_FUNCTION line there.
constexpr FunctionToken kFunctionTokens[] = {
#define TANDEL_FUNCTION(number, identifier, keyword) {number, keyword},
#include "expr/function_tokens.def"
#undef TANDEL_FUNCTION
};

// Functions whose result depends on their arguments alone (or on the clock): no windows,
// files, dialogs, memory addresses or foreign code.
constexpr std::string_view kPureFunctions[] = {
    "FROMSINGLE", "TOSINGLE", "HEX$", "OCT$", "BIN$", "LEFT$", "RIGHT$", "REPEAT$", "SPACE$", "TESTBIT",
    "SETBIT", "FORMAT$", "XOR", "EQUALAT", "GETRED", "GETGREEN", "GETBLUE", "REPLACE$", "ROUND", "SCRAMBLE$",
    "PART$", "LOWER$", "BASE64DECODE$", "BASE64ENCODE$", "CLAMP", "INRANGE", "CHR$", "MID$", "DELETE$",
    "INSERT$", "LEN", "INSTR", "ORD", "TRIM$", "STR$", "UPPER$", "NOT", "ABS", "COS", "SIN", "EXP", "LN",
    "SQR", "SQRT", "ARCTAN", "PI", "INT", "RND", "RGB", "VAL", "ANSITOOEM$", "OEMTOANSI$", "IF", "LOG10",
    "TAN", "COT", "MATCH$", "ERRORTEXT$", "HIWORD", "LOWORD", "MAKELONG", "DTOC$", "CTOD$", "TIME$", "DATE$",
    "LISTJOIN$"};

// The token numbers, in token table order, whose keyword appears in kPureFunctions; a keyword
// listed there but missing from the table adds nothing.
std::vector<uint8_t> PureTokens() {
    std::vector<uint8_t> tokens;
    for (const FunctionToken& token : kFunctionTokens) {
        if (std::find(std::begin(kPureFunctions), std::end(kPureFunctions), token.keyword) != std::end(kPureFunctions)) {
            tokens.push_back(token.number);
        }
    }
    return tokens;
}

// Expressions of every shape the evaluator knows, written as a program would write them.
constexpr std::string_view kExpressions[] = {
    R"(1 + 2 * 3 - 4 / 5)",
    R"((1 + (2 * (3 - (4 / (5 + 6))))) ^ 2)",
    R"(2 ^ 3 ^ 2 MOD 7 \ 2)",
    R"(a% + l& * f! - @LEN(s$))",
    R"("ab" + s$ + @STR$(f!) + @CHR$(65))",
    R"(@MID$(s$, 2, 3) + @LEFT$("Grüße", 2) + @RIGHT$(s$, 1))",
    R"(@INSTR("b", "abc") = 2 AND s$ <> "x" OR a% >= 3)",
    R"(@REPLACE$("a-b-c", "-", "+") + @TRIM$("  x  ") + @UPPER$("ä"))",
    R"(@FORMAT$("%5.2f", f!) + @HEX$(255) + @BIN$(5) + @OCT$(8))",
    R"(@IF(a% > 2, "yes", "no") + @PART$("a;b;c", ";", 2))",
    R"(@SQRT(16) + @SIN(0) + @COS(0) + @EXP(1) + @LN(2) + @ROUND(2.567, 2))",
    R"(@MATCH$("[0-9]+", "ab123cd") + @BASE64ENCODE$("abc") + @BASE64DECODE$("YWJj"))",
    R"(@RGB(1, 2, 3) + @GETRED(255) + @MAKELONG(1, 2) + @HIWORD(65536))",
    R"(@REPEAT$("ab", 3) + @SPACE$(4) + @DELETE$("abcdef", 2, 2) + @INSERT$("x", "abc", 2))",
    R"(@DTOC$(@CTOD$("01.02.2003")) + @DATE$ + @TIME$)",
    R"(-a% * -(l& - 1) + +f!)",
    R"(@CLAMP(5, 1, 3) + @INRANGE(2, 1, 3) + @TESTBIT(5, 0) + @SETBIT(0, 3))",
};

// The compiler needs these declarations to accept the expressions; ResetInterpreter gives the same
// five variables their values before each run.
constexpr std::string_view kDeclarations = "DECLARE a%, l&, f!, s$, x$\n";

// The operand text after the statement's token and, for an assignment, after its '='.
std::string OperandText(const std::string& line) {
    // An empty line has no operands. Otherwise the first '=' cuts off the assignment target; with
    // no '=' only the first byte, the statement token, goes. For example, a stored "x$ = 1 + 2"
    // after its token byte gives " 1 + 2".
    if (line.empty()) return {};
    const size_t equals = line.find('=');
    return equals == std::string::npos ? line.substr(1) : line.substr(equals + 1);
}

// Any compiler diagnostic or failed load drops the whole source, not just the bad line. Lines are
// numbered from 1 up to LineCount, and a line with empty operand text adds no seed. Seeds carry no
// format hints.
void AddCompiledOperands(std::string_view source, std::vector<SeedInput>& seeds) {
    compiler::Diagnostics diagnostics;
    const std::vector<uint8_t> file = compiler::CompileProgram(source, {}, diagnostics);
    if (!diagnostics.empty()) return;
    Program program;
    if (LoadProgram(file, program).outcome != LoadResult::Outcome::Loaded) return;
    for (int32_t i = 1; i <= program.LineCount(); ++i) {
        std::string line;
        program.CopyLine(i, line);
        std::string operands = OperandText(line);
        if (!operands.empty()) seeds.push_back({std::move(operands), {}});
    }
}

void AddProgramSources(const std::string& folder, std::vector<SeedInput>& seeds) {
    std::error_code error;
    // A missing folder, or an error while walking it, adds nothing; .tnd files at any depth below
    // the folder are compiled.
    if (!std::filesystem::is_directory(folder, error)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.path().extension() == ".tnd") AddCompiledOperands(ReadWholeFile(entry.path().string()), seeds);
    }
}

class EvaluatorDriver : public FuzzDriver {
public:
    std::string_view Name() const override { return "evaluator"; }

    // The built-in expressions come first, each as an assignment to x$ so the compiler takes it,
    // then the programs of every --programs folder.
    std::vector<SeedInput> Seeds() override {
        std::vector<SeedInput> seeds;
        std::string source(kDeclarations);
        for (std::string_view expression : kExpressions) source += "x$ = " + std::string(expression) + "\n";
        AddCompiledOperands(source, seeds);
        for (const std::string& folder : gFuzzSettings.programFolders) AddProgramSources(folder, seeds);
        // Nesting deeper than any program writes.
        seeds.push_back({std::string(300, '(') + "1" + std::string(300, ')'), {}});
        return seeds;
    }

    std::optional<std::string> Run(const std::string& input) override {
        // Every input starts from the same variables and settings, so a failure can be reproduced
        // from the input alone.
        ResetInterpreter();
        // The copy is owned by the driver, so the lineRest view points into memory whose bounds
        // the check below can compare against.
        line_ = input;
        MakePure(line_);
        gInterpreter.lineRest = line_;
        // ResetEvaluatorState set error level -2, so a bad expression is recorded instead of
        // opening a box or ending the process.
        EvaluateExpression(context_, kToLineEnd, EvalMode::AnyType);
        const std::string_view rest = gInterpreter.lineRest;
        // After evaluation the line rest must be empty or lie wholly inside line_; anything else
        // means the evaluator left it pointing into other memory.
        const bool inside = rest.data() >= line_.data() && rest.data() + rest.size() <= line_.data() + line_.size();
        if (!rest.empty() && !inside) return "the line rest points outside the line";
        return std::nullopt;
    }

private:
    void ResetInterpreter() {
        ResetEvaluatorState();
        // The names are upper case, as the compiler stores them; the values give each variable
        // kind something to compute with.
        AddVariable(VariableKind::Integer, "A%", {5, 0, {}});
        AddVariable(VariableKind::Long, "L&", {-7, 0, {}});
        AddVariable(VariableKind::Float, "F!", {0, 2.5, {}});
        AddVariable(VariableKind::String, "S$", {0, 0, "Grüße, Welt"});
        AddVariable(VariableKind::String, "X$", {0, 0, ""});
    }

    // Each byte that follows an '@' counts as a function token; a token outside pure_ becomes
    // pure_[token % pure_.size()]. With 40 pure tokens, byte 200 becomes pure_[0]. An '@' as the
    // last byte is left alone.
    void MakePure(std::string& text) const {
        for (size_t at = text.find('@'); at != std::string::npos && at + 1 < text.size(); at = text.find('@', at + 1)) {
            const uint8_t token = uint8_t(text[at + 1]);
            if (std::find(pure_.begin(), pure_.end(), token) == pure_.end()) {
                text[at + 1] = char(pure_[token % pure_.size()]);
            }
        }
    }

    // Computed once, when the driver is built, and shared by every run.
    const std::vector<uint8_t> pure_ = PureTokens();
    TParStack context_;
    // Holds the text the evaluator reads, so it must stay unchanged until the line rest check is
    // done.
    std::string line_;
};

}  // namespace

std::unique_ptr<FuzzDriver> MakeEvaluatorDriver() { return std::make_unique<EvaluatorDriver>(); }

}  // namespace tandel::fuzz
