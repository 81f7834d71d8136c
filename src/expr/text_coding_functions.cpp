// The text coding functions: Base64 and the key-block scrambling with its key statement.
#include "expr/text_coding_functions.h"

#include "expr/base64_coder.h"
#include "expr/evaluator.h"
#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "expr/scramble_key.h"

namespace tandel {
namespace {

constexpr int32_t kInvalidValue = 200;

// Token 138.
void FuncBase64Decode(const TParStack& context, bool& handled) {
    std::string text;
    // When the argument cannot be read, the function returns with handled still false.
    if (!ReadText(context, text)) return;
    std::optional<std::string> bytes = DecodeBase64(text);
    // Text that is no valid Base64 raises error 200 and also leaves handled false.
    if (!bytes) return void(FailEvaluation(kInvalidValue));
    GiveStringResult(std::move(*bytes));
    handled = true;
}

// Token 139.
void FuncBase64Encode(const TParStack& context, bool& handled) {
    std::string bytes;
    if (!ReadText(context, bytes)) return;
    GiveStringResult(EncodeBase64(bytes));
    handled = true;
}

// Token 118.
void FuncScramble(const TParStack& context, bool& handled) {
    std::string text;
    if (!ReadText(context, text)) return;
    // The block used is the one the key statement last stored in gScrambleKey.
    GiveStringResult(Scrambled(std::move(text), gScrambleKey.block));
    handled = true;
}

// Statement 119: the key is read like a file name, so its backslashes stay.
void StmtSetScrambleKey(TParStack& context) {
    // The rest of the line is evaluated in file-name mode, so backslashes reach the key unchanged.
    EvaluateExpression(context, kToLineEnd, EvalMode::FileName);
    // A failed expression keeps the previous key block.
    if (gResult.failed) return;
    gScrambleKey.block = ScrambleBlockOf(gResult.Text());
}

// Each token paired with its handler; the spans below hand these tables out.
constexpr FunctionBinding kBindings[] = {
    {FunctionToken::Base64Decode, FuncBase64Decode},
    {FunctionToken::Base64Encode, FuncBase64Encode},
    {FunctionToken::Scramble, FuncScramble},
};

constexpr StatementBinding kStatementBindings[] = {
    {StatementToken::SetScrambleKey, StmtSetScrambleKey},
};

}  // namespace

std::span<const FunctionBinding> TextCodingFunctionBindings() { return kBindings; }
std::span<const StatementBinding> TextCodingStatementBindings() { return kStatementBindings; }

}  // namespace tandel
