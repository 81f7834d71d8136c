// Turns source lines into the program's records, labels and file settings.
#include "parser.h"

#include <limits>
#include <map>

#include "block_structure.h"
#include "byte_list.h"
#include "form_encoder.h"
#include "keywords.h"
#include "lexer.h"
#include "operand_translator.h"
#include "runtime_names.h"
#include "signatures.h"

namespace tandel::compiler {
namespace {

namespace pf = program_file;

constexpr std::string_view kJumpTargetMark = "->";
constexpr char kStoredValueMark = '=';
constexpr size_t kMaxRecordLength = 0xFFFF;  // all a record's 2-byte length can declare
// The four bytes that a jump target adds to a line's length, counted by AddStatementLine against
// the line limit.
constexpr size_t kJumpTargetSize = 4;
// Checked for PROC, FUNCTION and DEF alike.
constexpr size_t kMaxParameters = 15;
constexpr std::string_view kThen = "THEN";
// Definition and constant lines hold their text from line byte 7 on; the runtime skips
// the bytes before it, and blanks there never match a label search.
constexpr std::string_view kSkippedLineBytes = "      ";
// The byte between a constant reference's type character and its four-byte line index.
constexpr char kNamedConstantMark = char(0xFE);
constexpr std::string_view kDefinitionParameterSuffixes = "!$%&";

bool FitsInt32(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// "-3" and "+7" count as numbers, so ReadJumpTarget treats them as line targets; "x1" is a label.
bool StartsLikeNumber(std::string_view word) {
    const size_t first = word.starts_with('-') || word.starts_with('+') ? 1 : 0;
    return word.size() > first && word[first] >= '0' && word[first] <= '9';
}

// For example, 258 gives the bytes 02 01 00 00. Negative values keep their two's-complement bytes.
std::string LittleEndian32(int32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += char(uint32_t(value) >> (8 * i));
    return bytes;
}

// Joins without blanks: {"a", "b$"} gives "a,b$".
std::string JoinedWithCommas(const std::vector<std::string_view>& items) {
    std::string joined;
    for (std::string_view item : items) joined += (joined.empty() ? "" : ",") + std::string(item);
    return joined;
}

// What a statement does to the block structure.
enum class BlockRole { None, Open, OpenIf, Branch, FinalBranch, Break, Close };

struct BlockStatement {
    StatementToken token;
    BlockRole role;
    BlockKind kind;
};

// Each token appears once, so the first match in FindBlockStatement is the only one. PROC and
// FUNCTION headers are not listed: DefineProcedure opens their block itself.
constexpr BlockStatement kBlockStatements[] = {
    {StatementToken::If, BlockRole::OpenIf, BlockKind::If},
    {StatementToken::IfNot, BlockRole::OpenIf, BlockKind::If},
    {StatementToken::ElseIf, BlockRole::Branch, BlockKind::If},
    {StatementToken::Else, BlockRole::FinalBranch, BlockKind::If},
    {StatementToken::EndIf, BlockRole::Close, BlockKind::If},
    {StatementToken::While, BlockRole::Open, BlockKind::While},
    {StatementToken::WhileNot, BlockRole::Open, BlockKind::While},
    {StatementToken::WhileLoop, BlockRole::Open, BlockKind::While},
    {StatementToken::EndWhile, BlockRole::Close, BlockKind::While},
    {StatementToken::Wend, BlockRole::Close, BlockKind::While},
    {StatementToken::Repeat, BlockRole::Open, BlockKind::Repeat},
    {StatementToken::Until, BlockRole::Close, BlockKind::Repeat},
    {StatementToken::Break, BlockRole::Break, BlockKind::While},
    {StatementToken::Select, BlockRole::Open, BlockKind::Select},
    {StatementToken::Case, BlockRole::Branch, BlockKind::Select},
    {StatementToken::Otherwise, BlockRole::FinalBranch, BlockKind::Select},
    {StatementToken::EndSelect, BlockRole::Close, BlockKind::Select},
    {StatementToken::ErrorProcHeader, BlockRole::Open, BlockKind::Procedure},
    {StatementToken::SubclassProcHeader, BlockRole::Open, BlockKind::Procedure},
    {StatementToken::EndProc, BlockRole::Close, BlockKind::Procedure},
};

// Gives nothing for statements outside the block structure. ParseKeywordStatement writes those as
// plain lines.
const BlockStatement* FindBlockStatement(uint8_t token) {
    for (const BlockStatement& statement : kBlockStatements) {
        if (TokenByte(statement.token) == token) return &statement;
    }
    return nullptr;
}

// The program's own callables, by how they are reached: PROC by a call line only,
// FUNCTION also from expressions, DEF from expressions only.
enum class CallableKind { Procedure, Function, Definition };

// programLine is lineCount_ + 1 at the moment of definition. That is the index of the header or
// definition line written right after.
struct CallableDefinition {
    CallableKind kind;
    int32_t programLine;
    int sourceLine;
};

// One use for each reference to a callable. The uses are resolved only after every line is parsed,
// because a use may come before its definition.
struct CallableUse {
    size_t record;
    std::optional<size_t> offset;  // of the 4-byte line index in an expression; none: the call line's target
    std::string name;
    int sourceLine;
    bool asDecimalText = false;  // a callback's procedure: the line index as text at `offset`
};

struct LabelUse {
    std::string name;
    int sourceLine;
};

class Parser {
public:
    explicit Parser(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

    // Every line is parsed first, then the end line is added, then unclosed blocks are reported.
    // Callables and labels are resolved last, so forward references work.
    ParsedProgram Parse(const std::vector<SourceLine>& lines) {
        for (const SourceLine& line : lines) {
            sourceLine_ = line.number;
            ParseLine(LexLine(line.text));
        }
        // $END writes the end line where it stands and $NOEND suppresses it. Without either, one
        // end line follows the last line.
        if (!endLineWritten_ && !endLineOmitted_) AddEndLine();
        for (const BlockStructure::Unclosed& block : blocks_.UnclosedBlocks()) {
            Report(diagnostics_, block.sourceLine, block.message);
        }
        ResolveCallableUses();
        CheckLabelUses();
        return std::move(program_);
    }

private:
    using DirectiveHandler = void (Parser::*)(TextCursor&);
    struct Directive {
        std::string_view name;
        DirectiveHandler handler;
    };
    static const Directive kDirectives[];
    static const Directive* FindDirective(std::string_view name);

    using FormHandler = void (Parser::*)(const LexedLine&);
    struct StatementForm {
        std::string_view keyword;
        FormHandler handler;
        bool fitsAfterThen;  // makes exactly one program line and opens no block
    };
    static const StatementForm kStatementForms[];
    static const StatementForm* FindStatementForm(std::string_view keyword);

    void ParseLine(const LexedLine& line) {
        switch (line.kind) {
            case LineKind::Nothing: break;
            case LineKind::Label: DefineLabel(line.head); break;
            case LineKind::Directive: ParseDirective(line.head, line.rest); break;
            case LineKind::RawToken: ParseRawToken(line.head, line.rest); break;
            case LineKind::Statement: ParseStatement(line); break;
        }
    }

    void DefineLabel(std::string_view name) {
        // Labels are keyed upper-cased, so "Loop:" and "LOOP:" clash. lineCount_ + 1 is the index
        // of the comment line written below.
        const auto [existing, added] =
            program_.labels.try_emplace(UpperCaseAscii(name), LabelDefinition{lineCount_ + 1, sourceLine_});
        if (!added) {
            Error("label '" + std::string(name) + "' is already defined on line " +
                  std::to_string(existing->second.sourceLine));
            return;
        }
        // The runtime's label search finds any line whose bytes after the token begin
        // with the label and a colon; a comment line runs as a no-op.
        AddStatementLine(char(TokenByte(StatementToken::Comment)) + std::string(name) + ':', std::nullopt);
    }

    void ParseStatement(const LexedLine& line) {
        const StatementInfo* statement = FindStatementByKeyword(line.head);
        // A header with its target written out (PROC ->label NAME) is a raw line.
        const bool rawHeader = statement && statement->jumpTarget && line.rest.starts_with(kJumpTargetMark);
        const StatementForm* form = FindStatementForm(line.head);
        // A form handler takes the line unless it is a header with a written target. Such a header
        // goes through ParseKeywordStatement as a plain token line instead.
        if (form && !rawHeader) return (this->*form->handler)(line);
        if (statement) {
            return ParseKeywordStatement(*statement, line.rest);
        }
        // An unknown first word means the whole line, not just its rest, is tried as a call or an
        // assignment.
        ParseStatementWithoutKeyword(line.text);
    }

    // Assignments, calls and function calls for their effect have no keyword of their own.
    void ParseStatementWithoutKeyword(std::string_view text) {
        // The tries run in order: an '@' call or method call, then "name(arguments)" as a
        // procedure call, and only then an assignment. So "p(1)" is a call, while "a(1) = 2",
        // which does not end in ')', is an assignment.
        if (text.starts_with('@') || IsMethodCallStatement(text)) {
            AddTranslated(StatementToken::Expression, std::nullopt, text);
        } else if (std::optional<std::pair<std::string_view, std::string_view>> call = SplitCall(text)) {
            AddCall(call->first, call->second);
        } else if (std::optional<std::pair<std::string_view, std::string_view>> sides = SplitAtEquals(text);
                   sides && !sides->first.empty()) {
            AddTranslated(StatementToken::Assignment, std::nullopt, text);
        } else {
            // The message names only the text up to the first space.
            Error("unknown statement '" + std::string(text.substr(0, text.find(' '))) + "'");
        }
    }

    void ParseKeywordStatement(const StatementInfo& statement, std::string_view operands) {
        TextCursor cursor(operands);
        // ReadJumpTarget consumes "->word", so cursor.Rest() is the operand text behind the
        // target.
        std::optional<JumpTarget> target = ReadJumpTarget(cursor);
        if (!statement.jumpTarget && target) {
            return Error(std::string(statement.keyword) + " carries no jump target");
        }
        const BlockStatement* block = FindBlockStatement(statement.token);
        // With a target written out the line is taken as it stands, outside the block structure.
        if (target || !block) {
            if (statement.jumpTarget && !target) Error(std::string(statement.keyword) + " needs a jump target: ->label");
            AddTranslated(StatementToken(statement.token), std::move(target), cursor.Rest());
            return;
        }
        // THEN is searched as a word of its own outside strings, so a THEN inside a string does
        // not split the line.
        const size_t thenAt = FindOperandWord(cursor.Rest(), kThen);
        if (block->role == BlockRole::OpenIf && thenAt != std::string_view::npos) {
            return ParseSingleLineIf(statement, cursor.Rest(), thenAt);
        }
        if (block->kind == BlockKind::Procedure && block->role == BlockRole::Open) {
            // Error and subclass procedure headers, like PROC, cannot stand inside another block.
            CheckProcedureOutsideBlocks(statement.keyword);
        }
        std::optional<JumpTarget> computed;
        // An empty target reserves its four bytes now. The block structure writes its value when
        // it reaches the matching branch or close.
        if (statement.jumpTarget) computed.emplace();  // filled in by the block structure
        const size_t record = AddTranslated(StatementToken(statement.token), std::move(computed), cursor.Rest());
        ApplyBlockRole(*block, statement.keyword, record);
    }

    void ApplyBlockRole(const BlockStatement& block, std::string_view keyword, size_t record) {
        std::optional<std::string> problem;
        switch (block.role) {
            case BlockRole::None: break;
            case BlockRole::Open:
                blocks_.Open(block.kind, std::string(keyword), sourceLine_,
                             records()[record].target ? std::optional(record) : std::nullopt);
                break;
            case BlockRole::OpenIf: blocks_.OpenIf(std::string(keyword), sourceLine_, record); break;
            // Branch, FinalBranch and Close receive lineCount_, the index of the line just
            // written, from which the block structure derives its targets.
            case BlockRole::Branch: problem = blocks_.Branch(block.kind, keyword, lineCount_, record); break;
            case BlockRole::FinalBranch: problem = blocks_.FinalBranch(block.kind, keyword, lineCount_, record); break;
            case BlockRole::Break: problem = blocks_.Break(record); break;
            case BlockRole::Close: problem = blocks_.Close(block.kind, keyword, lineCount_); break;
        }
        if (problem) Error(*problem);
    }

    // IF cond THEN statement: the single-line if skips the next line, which holds the statement.
    void ParseSingleLineIf(const StatementInfo& statement, std::string_view operands, size_t thenAt) {
        // Only If and IfNot have the OpenIf role, so any token other than If is IfNot here.
        const StatementToken token = StatementToken(statement.token) == StatementToken::If
                                         ? StatementToken::SingleLineIf
                                         : StatementToken::SingleLineIfNot;
        // The condition is the text before THEN. The statement after it is lexed and parsed as a
        // line of its own, so the pair always makes two program lines.
        AddTranslated(token, std::nullopt, operands.substr(0, thenAt));
        const LexedLine inner = LexLine(operands.substr(thenAt + kThen.size()));
        if (!IsSingleLineStatement(inner)) {
            return Error("THEN must be followed by one statement (no block, declaration, label or second IF)");
        }
        ParseLine(inner);
    }

    static bool IsSingleLineStatement(const LexedLine& line) {
        // A raw token line is always accepted after THEN.
        if (line.kind == LineKind::RawToken) return true;
        if (line.kind != LineKind::Statement) return false;
        if (const StatementForm* form = FindStatementForm(line.head)) return form->fitsAfterThen;
        const StatementInfo* statement = FindStatementByKeyword(line.head);
        const BlockStatement* block = statement ? FindBlockStatement(statement->token) : nullptr;
        // A keyword statement fits after THEN only if it has no block role, or is BREAK. Lines
        // without a known keyword, such as assignments and calls, also pass.
        return !block || block->role == BlockRole::Break;
    }

    void CheckProcedureOutsideBlocks(std::string_view keyword) {
        if (blocks_.InsideBlock()) Error(std::string(keyword) + " inside a block: procedures cannot be nested");
    }

    // PROC name(parameters) and FUNCTION name(parameters): the header, then a binding line.
    void ParseProcedure(const LexedLine& line) { DefineProcedure(line, CallableKind::Procedure, StatementToken::ProcHeader); }
    void ParseFunction(const LexedLine& line) { DefineProcedure(line, CallableKind::Function, StatementToken::FuncProcHeader); }

    void DefineProcedure(const LexedLine& line, CallableKind kind, StatementToken header) {
        const std::string keyword = UpperCaseAscii(line.head);
        CheckProcedureOutsideBlocks(keyword);
        std::string error;
        const std::optional<Signature> signature = ParseSignature(line.rest, error);
        if (!signature) return Error(keyword + ": " + error);
        DefineCallable(signature->name, kind);
        // The error is reported but the header is still written, so later lines keep their
        // numbers.
        if (signature->parameters.size() > kMaxParameters) Error("more than 15 parameters");
        // Call by name finds a PROC header by the name after its target.
        const size_t record = AddStatementLine(char(TokenByte(header)) + UpperCaseAscii(signature->name), JumpTarget{});
        // The block is opened here rather than through ApplyBlockRole, and the header's record is
        // always handed to it for its target.
        blocks_.Open(BlockKind::Procedure, keyword, sourceLine_, record);
        if (!signature->parameters.empty()) {
            AddTranslated(StatementToken::BindParameters, std::nullopt, JoinedWithCommas(signature->parameters));
        }
    }

    // DEF name(p1&, p2$) = expression: a definition line whose body reads parameter k of
    // type character t as @ t k ).
    void ParseDefinition(const LexedLine& line) {
        const std::optional<std::pair<std::string_view, std::string_view>> sides = SplitAtEquals(line.rest);
        if (!sides) return Error("DEF needs name(parameters) = expression");
        std::string error;
        const std::optional<Signature> signature = ParseSignature(sides->first, error);
        if (!signature) return Error("DEF: " + error);
        if (signature->parameters.size() > kMaxParameters) return Error("more than 15 parameters");
        WordReplacements replacements = constants_;
        for (size_t i = 0; i < signature->parameters.size(); ++i) {
            const std::string_view parameter = signature->parameters[i];
            // Each parameter needs a type suffix, because its reference carries that type
            // character.
            if (parameter.size() < 2 || kDefinitionParameterSuffixes.find(parameter.back()) == std::string_view::npos) {
                return Error("DEF parameter '" + std::string(parameter) + "' must end with ! $ % or &");
            }
            // In "DEF f(a&, b$) = a& + 1", "A&" becomes "@&1)" and "B$" becomes "@$2)". The map is
            // a copy of the constants, so a parameter shadows a constant of the same name only
            // inside this body.
            replacements[UpperCaseAscii(parameter)] = '@' + std::string(1, parameter.back()) + std::to_string(i + 1) + ')';
        }
        DefineCallable(signature->name, CallableKind::Definition);
        // With two parameters the prefix is six blanks followed by "2)".
        std::string prefix = std::string(kSkippedLineBytes) + std::to_string(signature->parameters.size()) + ')';
        // A body "!dll, export" binds the definition to a DLL function ("*" to a refused
        // 16-bit one): the mark stays in front of the translated names.
        std::string_view body = sides->second;
        if (body.starts_with('!') || body.starts_with('*')) {
            prefix += body.front();
            body.remove_prefix(1);
        }
        AddTranslated(StatementToken::DefinitionLine, std::nullopt, body, replacements, prefix);
    }

    // CONST name = literal: a line holding the literal, read wherever the name is written.
    void ParseConstant(const LexedLine& line) {
        const std::optional<std::pair<std::string_view, std::string_view>> sides = SplitAtEquals(line.rest);
        if (!sides) return Error("CONST needs name = literal");
        const auto [name, literal] = *sides;
        // Operator words are refused because the translator would take them as operators before it
        // looks up replacements.
        if (!IsPlainName(name) || IsOperatorWord(name)) return Error("bad constant name '" + std::string(name) + "'");
        const std::optional<char> typeCharacter = ConstantTypeCharacter(literal);
        if (!typeCharacter) return Error("a constant's value is a string or a decimal number, not '" + std::string(literal) + "'");
        // The reference holds the literal's type character, 0xFE and lineCount_ + 1 as four
        // little-endian bytes. With 9 lines written that index is 10, the comment line written
        // below that holds the literal.
        const std::string reference = *typeCharacter + std::string(1, kNamedConstantMark) + LittleEndian32(lineCount_ + 1);
        // A duplicate name writes no line at all.
        if (!constants_.try_emplace(UpperCaseAscii(name), reference).second) {
            return Error("constant '" + std::string(name) + "' is already defined");
        }
        AddStatementLine(char(TokenByte(StatementToken::Comment)) + std::string(kSkippedLineBytes) + std::string(literal),
                         std::nullopt);
    }

    // CLASS name = members: a method member `m@` names the PROC or FUNCTION `name.m` and is
    // written `M_line@` with the line of that header, which the runtime binds the method to.
    // A line of another shape is written as it stands, for the runtime to judge.
    void ParseClass(const LexedLine& line) {
        const std::optional<std::pair<std::string_view, std::string_view>> sides = SplitAtEquals(line.rest);
        // A line that is not "plain name = members" is handled as an ordinary CLASS keyword
        // statement.
        if (!sides || !IsPlainName(sides->first)) return ParseKeywordStatement(*FindStatementByKeyword(line.head), line.rest);
        const std::string className(sides->first);
        std::string bytes = char(TokenByte(StatementToken::ClassDefinition)) + UpperCaseAscii(className) + '=';
        std::vector<std::pair<size_t, std::string>> methods;  // offset of the line text, procedure name
        const std::vector<std::string_view> members = SplitMembers(sides->second);
        for (size_t i = 0; i < members.size(); ++i) {
            if (i > 0) bytes += ',';
            const std::string_view member = members[i];
            if (member.ends_with('@')) {
                // Leading + - # marks are copied as written, and the method name starts after
                // them.
                const size_t nameStart = member.find_first_not_of("+-#");
                // For "+draw@", nameStart is 1 and the method is "draw". For "@" or "+@", the min
                // keeps substr inside the member, and the empty name is refused.
                const std::string_view method = member.substr(0, member.size() - 1).substr(std::min(nameStart, member.size() - 1));
                if (!IsPlainName(method)) return Error("bad method '" + std::string(member) + "' (a name followed by @)");
                // In class Shape, "+draw@" writes "+DRAW_", records the offset after '_' with the
                // name "Shape.draw", and then writes '@'. The header's decimal line index is
                // inserted later between '_' and '@'.
                bytes += std::string(member.substr(0, nameStart)) + UpperCaseAscii(method) + '_';
                methods.emplace_back(bytes.size(), className + '.' + std::string(method));
                bytes += '@';
                continue;
            }
            std::string error;
            const std::optional<TranslatedOperands> translated = TranslateOperands(member, constants_, error);
            if (!translated) return Error(error);
            bytes += translated->bytes;
        }
        const size_t record = AddStatementLine(std::move(bytes), std::nullopt);
        for (const auto& [offset, procedure] : methods) {
            // Uses are appended in member order, so their offsets rise, as the offset shifting in
            // ResolveCallableUses requires.
            callableUses_.push_back({record, offset, procedure, sourceLine_, true});
        }
    }

    // Members are separated by commas outside ( ) and [ ].
    static std::vector<std::string_view> SplitMembers(std::string_view list) {
        std::vector<std::string_view> members;
        int depth = 0;
        size_t start = 0;
        // The loop runs one step past the end with an implicit ',' so that the last member is
        // added. An empty list gives one empty member.
        for (size_t at = 0; at <= list.size(); ++at) {
            const char c = at < list.size() ? list[at] : ',';
            depth += (c == '(' || c == '[') ? 1 : (c == ')' || c == ']') ? -1 : 0;
            if (c != ',' || depth != 0) continue;
            members.push_back(TrimBlanks(list.substr(start, at - start)));
            start = at + 1;
        }
        return members;
    }

    // CALL name arguments, or CALL name(arguments).
    void ParseCallKeyword(const LexedLine& line) {
        // "CALL p(1,2)" and "CALL p 1,2" both call p, with the arguments "1,2".
        if (std::optional<std::pair<std::string_view, std::string_view>> call = SplitCall(line.rest)) {
            return AddCall(call->first, call->second);
        }
        TextCursor cursor(line.rest);
        const std::string_view name = cursor.ReadWord();
        if (!IsPlainName(name)) return Error("CALL needs a procedure name");
        AddCall(name, cursor.Rest());
    }

    // GOTO label and GOSUB label: the runtime searches the label's text, written as a string.
    void ParseLabelJump(const LexedLine& line) {
        const StatementInfo& statement = *FindStatementByKeyword(line.head);
        // A target that is not a plain name, such as an expression, is translated and left for the
        // runtime to evaluate.
        if (!IsPlainName(line.rest)) {
            AddTranslated(StatementToken(statement.token), std::nullopt, line.rest);
            return;
        }
        labelUses_.push_back({std::string(line.rest), sourceLine_});
        // "GOTO loop" writes the token and then "\"loop\"" with the label as spelled.
        // CheckLabelUses checks it case-insensitively once all labels are known.
        AddStatementLine(char(statement.token) + ('"' + std::string(line.rest) + '"'), std::nullopt);
    }

    // "name(arguments)" standing alone: the name and the arguments.
    static std::optional<std::pair<std::string_view, std::string_view>> SplitCall(std::string_view text) {
        const size_t open = text.find('(');
        // Only a plain name before the first '(' makes this a call.
        if (open == std::string_view::npos || !IsPlainName(TrimBlanks(text.substr(0, open)))) return std::nullopt;
        return SplitCallText(text);
    }

    // "obj#.method(arguments)" standing alone: a method called for its effect.
    static bool IsMethodCallStatement(std::string_view text) {
        const size_t open = text.find('(');
        if (open == std::string_view::npos) return false;
        // An assignment whose value calls a method has its '=' before the call.
        const std::string_view head = TrimBlanks(text.substr(0, open));
        return head.find('=') == std::string_view::npos && IsMethodPath(head) && SplitCallText(text);
    }

    // Any "head(arguments)" whose first '(' closes at the end of the text.
    static std::optional<std::pair<std::string_view, std::string_view>> SplitCallText(std::string_view text) {
        const size_t open = text.find('(');
        if (open == std::string_view::npos || !text.ends_with(')')) return std::nullopt;
        int depth = 0;
        bool inString = false;
        // The last byte is not visited. If the depth returns to zero earlier, the first '(' has
        // closed before the end. Quotes toggle a string state, so brackets inside strings do not
        // count. "f(a)(b)" gives nothing, while "f(\")\")" gives "f" and "\")\"".
        for (size_t at = open; at + 1 < text.size(); ++at) {
            if (text[at] == '"') inString = !inString;
            if (inString) continue;
            depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
            if (depth == 0) return std::nullopt;  // the first '(' closes before the end
        }
        return std::pair{TrimBlanks(text.substr(0, open)), text.substr(open + 1, text.size() - open - 2)};
    }

    void AddCall(std::string_view name, std::string_view arguments) {
        // Every call line gets an empty target. ResolveCallableUses fills it with the callable's
        // header line.
        const size_t record = AddTranslated(StatementToken::CallProc, JumpTarget{}, arguments);
        callableUses_.push_back({record, std::nullopt, std::string(name), sourceLine_});
    }

    void DefineCallable(std::string_view name, CallableKind kind) {
        // Built-in function names cannot be reused. The error is reported and nothing is recorded.
        if (FindFunctionToken(name)) return Error("'" + std::string(name) + "' is the name of a built-in function");
        const auto [existing, added] =
            callables_.try_emplace(UpperCaseAscii(name), CallableDefinition{kind, lineCount_ + 1, sourceLine_});
        if (!added) {
            Error("'" + std::string(name) + "' is already defined on line " + std::to_string(existing->second.sourceLine));
        }
    }

    // A call line starts the body after the header; an expression names the header line itself.
    // Uses of one record come in the order of their offsets, so each decimal text moves the
    // offsets of the later ones by its length.
    void ResolveCallableUses() {
        // The bytes already inserted into each record by decimal texts. Later offsets in the same
        // record are shifted by this amount.
        std::map<size_t, size_t> insertedBytes;  // by record
        for (const CallableUse& use : callableUses_) {
            const auto found = callables_.find(UpperCaseAscii(use.name));
            if (found == callables_.end()) {
                Report(diagnostics_, use.sourceLine, "'" + use.name + "' is not defined");
            } else if (use.asDecimalText && found->second.kind == CallableKind::Definition) {
                Report(diagnostics_, use.sourceLine, "DEF function '" + use.name + "' cannot be a callback or a method");
            } else if (use.asDecimalText) {
                const std::string text = std::to_string(found->second.programLine);
                // Example: two methods on one CLASS line with header indices 12 and 340. The first
                // use inserts "12", so the second use's offset grows by 2.
                records()[use.record].bytes.insert(*use.offset + insertedBytes[use.record], text);
                insertedBytes[use.record] += text.size();
            } else if (use.offset && found->second.kind == CallableKind::Procedure) {
                Report(diagnostics_, use.sourceLine,
                       "PROC '" + use.name + "' cannot be called in an expression (declare it with FUNCTION)");
            } else if (!use.offset && found->second.kind == CallableKind::Definition) {
                Report(diagnostics_, use.sourceLine, "DEF function '" + use.name + "' is called only in expressions");
            } else if (use.offset) {
                // Overwrites the four zero bytes that TranslateCall reserved.
                records()[use.record].bytes.replace(*use.offset + insertedBytes[use.record], 4,
                                                    LittleEndian32(found->second.programLine));
            } else {
                // A call line stores the callable's header line index in the target that AddCall
                // reserved.
                records()[use.record].target->storedValue = found->second.programLine;
            }
        }
    }

    void CheckLabelUses() {
        for (const LabelUse& use : labelUses_) {
            // Labels are keyed upper-cased, so the check ignores case.
            if (!program_.labels.contains(UpperCaseAscii(use.name))) {
                Report(diagnostics_, use.sourceLine, "label '" + use.name + "' is not defined");
            }
        }
    }

    // A raw token may carry a target whatever its flag says, and its operands stay as
    // written: tests build odd lines.
    void ParseRawToken(std::string_view number, std::string_view operands) {
        const std::optional<int64_t> token = ParseDecimal(number);
        if (!token || *token < 0 || *token > 255) {
            return Error("bad token number '" + std::string(number) + "' (expected #0 to #255)");
        }
        TextCursor cursor(operands);
        std::optional<JumpTarget> target = ReadJumpTarget(cursor);
        // Only the token number, an optional target and the operand bytes are written: no
        // translation, no block role and no callable uses.
        AddStatementLine(char(*token) + std::string(cursor.Rest()), std::move(target));
    }

    size_t AddTranslated(StatementToken token, std::optional<JumpTarget> target, std::string_view operands) {
        return AddTranslated(token, std::move(target), operands, constants_, {});
    }

    // `prefix` stands between the token and the translated operands.
    size_t AddTranslated(StatementToken token, std::optional<JumpTarget> target, std::string_view operands,
                         const WordReplacements& replacements, std::string_view prefix) {
        std::string error;
        std::optional<TranslatedOperands> translated = TranslateOperands(operands, replacements, error);
        if (!translated) {
            Error(error);
            // After a translation error the line is still written, without operands, so later
            // lines keep their numbers.
            translated.emplace();
        }
        const std::string head = char(TokenByte(token)) + std::string(prefix);
        const size_t record = AddStatementLine(head + translated->bytes, std::move(target));
        for (const FunctionCallSite& call : translated->functionCalls) {
            // Call offsets are relative to the translated bytes, so the token and prefix in front
            // of them shift every offset by head.size().
            callableUses_.push_back({record, head.size() + call.offset, call.name, sourceLine_, call.asDecimalText});
        }
        return record;
    }

    // Returns the record's index; an overlong line is reported but still counted, so that
    // the lines after it keep their numbers.
    size_t AddStatementLine(std::string bytes, std::optional<JumpTarget> target) {
        // For example, 8 bytes of text with a target count as 12 bytes against the limit.
        const size_t length = bytes.size() + (target ? kJumpTargetSize : 0);
        if (length > pf::kMaxLineLength) {
            Error("line of " + std::to_string(length) + " bytes is longer than " +
                  std::to_string(pf::kMaxLineLength) + " (write overlong lines with $LINE)");
        }
        AddRecord(Record::Kind::Line, std::move(bytes), std::move(target));
        return program_.records.size() - 1;
    }

    std::vector<Record>& records() { return program_.records; }

    // "->label", "->k" (line k) or "->=v" (v stored as it is); nothing without "->".
    std::optional<JumpTarget> ReadJumpTarget(TextCursor& cursor) {
        if (!cursor.Rest().starts_with(kJumpTargetMark)) return std::nullopt;
        cursor.Advance(kJumpTargetMark.size());
        const std::string_view word = cursor.ReadWord();
        JumpTarget target;
        if (word.empty()) {
            Error("jump target missing after ->");
        } else if (word.starts_with(kStoredValueMark) || StartsLikeNumber(word)) {
            target.storedValue = NumericTarget(word);
        } else {
            target.label = word;
        }
        return target;
    }

    int32_t NumericTarget(std::string_view word) {
        const bool asStored = word.starts_with(kStoredValueMark);
        const std::optional<int64_t> number = ParseDecimal(asStored ? word.substr(1) : word);
        // The number must fit 32 bits, and so must a line number's converted value. Otherwise 0 is
        // stored after an error.
        const bool valid = number && FitsInt32(*number) && (asStored || FitsInt32(StoredTargetForLine(*number)));
        if (!valid) {
            Error("bad jump target '" + std::string(word) + "'");
            return 0;
        }
        return int32_t(asStored ? *number : StoredTargetForLine(*number));
    }

    // Reads a decimal word between `min` and `max`; reports anything else.
    std::optional<int64_t> ReadNumber(TextCursor& cursor, int64_t min, int64_t max, std::string_view what) {
        const std::string_view word = cursor.ReadWord();
        const std::optional<int64_t> number = ParseDecimal(word);
        if (number && *number >= min && *number <= max) return number;
        Error("bad " + std::string(what) + " '" + std::string(word) + "' (expected " + std::to_string(min) +
              " to " + std::to_string(max) + ")");
        return std::nullopt;
    }

    void ParseDirective(std::string_view name, std::string_view arguments) {
        const Directive* directive = FindDirective(name);
        if (!directive) return Error("unknown directive '$" + std::string(name) + "'");
        TextCursor cursor(arguments);
        (this->*directive->handler)(cursor);
    }

    void DirectiveForm(TextCursor& cursor) {
        const std::string_view name = cursor.ReadWord();
        const std::optional<pf::Form> form = FormFromName(name);
        if (!form) return Error("unknown form '" + std::string(name) + "' (expected plain, F or G)");
        // A setting is kept only when nothing follows it on the line. A later $FORM replaces an
        // earlier one, together with its source line.
        if (ExpectEnd(cursor)) program_.form = SourceSetting<pf::Form>{*form, sourceLine_};
    }

    void DirectiveSeed(TextCursor& cursor) {
        // Any value from 0 to the largest uint32_t is accepted.
        const std::optional<int64_t> seed = ReadNumber(cursor, 0, std::numeric_limits<uint32_t>::max(), "seed");
        if (seed && ExpectEnd(cursor)) program_.seed = SourceSetting<uint32_t>{uint32_t(*seed), sourceLine_};
    }

    void DirectiveEnd(TextCursor& cursor) {
        if (ExpectEnd(cursor)) AddEndLine();
    }

    void DirectiveNoEnd(TextCursor& cursor) {
        if (ExpectEnd(cursor)) endLineOmitted_ = true;
    }

    void DirectiveLine(TextCursor& cursor) { AddRawRecord(Record::Kind::Line, cursor); }
    void DirectiveStored(TextCursor& cursor) { AddRawRecord(Record::Kind::Stored, cursor); }

    void DirectiveBytes(TextCursor& cursor) {
        if (std::optional<std::string> bytes = ReadByteList(cursor)) {
            // Pushed directly, not through AddRecord, so $BYTES does not advance lineCount_ and
            // has no 0xFFFF limit.
            program_.records.push_back({Record::Kind::RawBytes, sourceLine_, std::move(*bytes), std::nullopt});
        }
    }

    void DirectiveHeader(TextCursor& cursor) {
        const std::optional<int64_t> offset = ReadNumber(cursor, 0, pf::kHeaderSize - 1, "header offset");
        if (!offset) return;
        std::optional<std::string> bytes = ReadByteList(cursor);
        if (!bytes) return;
        // For example, an offset of kHeaderSize - 2 with three bytes would end one byte past the
        // header.
        if (size_t(*offset) + bytes->size() > pf::kHeaderSize) {
            return Error("header bytes reach past offset " + std::to_string(pf::kHeaderSize - 1));
        }
        program_.headerPatches.push_back({sourceLine_, size_t(*offset), std::move(*bytes)});
    }

    void DirectiveTruncate(TextCursor& cursor) {
        const std::optional<int64_t> size =
            ReadNumber(cursor, 0, std::numeric_limits<int32_t>::max(), "file size");
        if (size && ExpectEnd(cursor)) program_.truncation = ParsedProgram::Truncation{sourceLine_, size_t(*size)};
    }

    void AddRawRecord(Record::Kind kind, TextCursor& cursor) {
        std::optional<std::string> bytes = ReadByteList(cursor);
        if (!bytes) return;
        // $LINE and $STORED records both go through AddRecord, so each counts as a program line.
        if (bytes->size() > kMaxRecordLength) {
            return Error("a record holds at most " + std::to_string(kMaxRecordLength) + " bytes (use $BYTES)");
        }
        AddRecord(kind, std::move(*bytes));
    }

    std::optional<std::string> ReadByteList(TextCursor& cursor) {
        std::string error;
        std::optional<std::string> bytes = ParseByteList(cursor.Rest(), error);
        if (!bytes) Error(error);
        return bytes;
    }

    bool ExpectEnd(TextCursor& cursor) {
        if (cursor.AtEnd()) return true;
        Error("unexpected '" + std::string(cursor.Rest()) + "'");
        return false;
    }

    void AddEndLine() {
        AddRecord(Record::Kind::Line, std::string(1, char(TokenByte(StatementToken::EndLine))));
        endLineWritten_ = true;
    }

    void AddRecord(Record::Kind kind, std::string bytes, std::optional<JumpTarget> target = std::nullopt) {
        // lineCount_ is the 1-based index of the last record added here. Names defined at
        // lineCount_ + 1 therefore refer to the next record.
        ++lineCount_;
        program_.records.push_back({kind, sourceLine_, std::move(bytes), std::move(target)});
    }

    void Error(std::string message) { Report(diagnostics_, sourceLine_, std::move(message)); }

    Diagnostics& diagnostics_;
    ParsedProgram program_;
    // blocks_ is built from program_.records, so program_ must stay declared before it.
    BlockStructure blocks_{program_.records};
    WordReplacements constants_;  // each name's reference: type character, 0xFE, line index
    std::map<std::string, CallableDefinition> callables_;  // keyed by the upper-cased name
    std::vector<CallableUse> callableUses_;
    std::vector<LabelUse> labelUses_;
    int sourceLine_ = 0;
    int32_t lineCount_ = 0;
    bool endLineWritten_ = false;
    bool endLineOmitted_ = false;
};

// Looked up by upper-cased name, so "$form" and "$FORM" both work.
const Parser::Directive Parser::kDirectives[] = {
    {"FORM", &Parser::DirectiveForm},       {"SEED", &Parser::DirectiveSeed},
    {"END", &Parser::DirectiveEnd},         {"NOEND", &Parser::DirectiveNoEnd},
    {"LINE", &Parser::DirectiveLine},       {"STORED", &Parser::DirectiveStored},
    {"BYTES", &Parser::DirectiveBytes},     {"HEADER", &Parser::DirectiveHeader},
    {"TRUNCATE", &Parser::DirectiveTruncate},
};

// Statements whose operands are not an expression list, or that are no statement token.
const Parser::StatementForm Parser::kStatementForms[] = {
    {"PROC", &Parser::ParseProcedure, false}, {"FUNCTION", &Parser::ParseFunction, false},
    {"DEF", &Parser::ParseDefinition, false}, {"CONST", &Parser::ParseConstant, false},
    {"CALL", &Parser::ParseCallKeyword, true}, {"GOTO", &Parser::ParseLabelJump, true},
    {"GOSUB", &Parser::ParseLabelJump, true}, {"CLASS", &Parser::ParseClass, true},
};

const Parser::StatementForm* Parser::FindStatementForm(std::string_view keyword) {
    const std::string upper = UpperCaseAscii(keyword);
    for (const StatementForm& form : kStatementForms) {
        if (form.keyword == upper) return &form;
    }
    return nullptr;
}

const Parser::Directive* Parser::FindDirective(std::string_view name) {
    const std::string upper = UpperCaseAscii(name);
    for (const Directive& directive : kDirectives) {
        if (directive.name == upper) return &directive;
    }
    return nullptr;
}

}  // namespace

ParsedProgram ParseProgram(const std::vector<SourceLine>& lines, Diagnostics& diagnostics) {
    return Parser(diagnostics).Parse(lines);
}

}  // namespace tandel::compiler
