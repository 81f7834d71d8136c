// The environment functions: command-line arguments, environment variables (read and set),
// system message texts, string resources, clipboard text, and looking for files and folders.
#include "system/environment_functions.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "expr/evaluator.h"
#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "expr/separated_text.h"
#include "gui/function_results.h"
#include "system/clipboard.h"

namespace tandel {
namespace {

// Error raised when the index given to ParamStr is outside 0 to __argc - 1.
constexpr int32_t kMissingArgument = 208;

// Drops every trailing byte at or below a blank, so line breaks, tabs and spaces all go. The
// unsigned cast keeps bytes above 127 from comparing as negative and being dropped too.
std::string TrimmedLineEnd(std::string text) {
    while (!text.empty() && uint8_t(text.back()) <= ' ') text.pop_back();
    return text;
}

// Token 188: 0 is the runtime's own path.
void FuncParamStr(const TParStack& context, bool& handled) {
    int32_t n = 0;
    if (!ReadInteger(context, n)) return;
    if (n < 0 || n >= __argc) return void(FailEvaluation(kMissingArgument));
    GiveStringResult(__argv[n]);
    handled = true;
}

// Token 251: empty when the variable is not set.
void FuncGetEnv(const TParStack& context, bool& handled) {
    std::string name;
    if (!ReadText(context, name)) return;
    std::string value;
    // Asked with no buffer, the call returns the size needed counting the terminator, or 0 when
    // the variable does not exist.
    const DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (size > 0) {
        value.resize(size);
        // Given the buffer, the call returns the characters copied without the terminator, so this
        // resize drops it: "abc" needs 4, then gives 3.
        value.resize(GetEnvironmentVariableA(name.c_str(), value.data(), size));
    }
    GiveStringResult(std::move(value));
    handled = true;
}

// Token 127: name, value. Seen by GETENV$ and by the programs started afterwards.
void StmtSetEnv(TParStack& context) {
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return;
    // The name is copied out before the value is evaluated, since that evaluation overwrites
    // gResult.
    const std::string name = gResult.Text();
    EvaluateExpression(context, ')', EvalMode::StringExpected);
    if (!gResult.failed) SetEnvironmentVariableA(name.c_str(), gResult.Text().c_str());
}

// Token 222: the system's text for an error code, without its line break.
void FuncErrorText(const TParStack& context, bool& handled) {
    int32_t code = 0;
    if (!ReadInteger(context, code)) return;
    char* text = nullptr;
    // The allocate flag makes the system provide the buffer, written through the pointer's
    // address, hence the cast and the LocalFree below. An unknown code gives length 0 and an empty
    // text.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        DWORD(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : std::string();
    if (text) LocalFree(text);
    GiveStringResult(TrimmedLineEnd(std::move(message)));
    handled = true;
}

// Token 65: module, id.
void FuncLoadString(const TParStack& context, bool& handled) {
    int32_t module = 0;
    int32_t id = 0;
    if (!ReadIntegers(context, {&module, &id}, ')')) return;
    char text[4096] = "";
    // LoadStringA truncates to the buffer and returns 0 when the string is missing, which gives an
    // empty text.
    const int length = LoadStringA(HandleOf<HINSTANCE>(module), UINT(id), text, sizeof text);
    GiveStringResult(std::string(text, size_t(length > 0 ? length : 0)));
    handled = true;
}

// Token 204.
void FuncClipboardText(const TParStack&, bool& handled) {
    GiveStringResult(ClipboardText());
    handled = true;
}

bool IsDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // The invalid-attributes test comes first because that value has every bit set, the directory
    // bit included.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Token 114.
void FuncDirExists(const TParStack& context, bool& handled) {
    if (!ReadArgument(context, EvalMode::FileName)) return;
    GiveIntegerResult(IsDirectory(gResult.Text()) ? 1 : 0);
    handled = true;
}

std::string InDirectory(std::string_view directory, const std::string& name) {
    std::string path(directory);
    // A '\' is added only when the directory does not already end in one or in ':': "C:" with
    // "a.txt" gives "C:a.txt", and "C:\X" gives "C:\X\a.txt".
    if (!path.empty() && path.back() != ':' && path.back() != '\\') path += '\\';
    return path + name;
}

// Token 81: name, directories separated by ';'.
void FuncFileSearch(const TParStack& context, bool& handled) {
    if (!ReadArgument(context, EvalMode::FileName)) return;
    const std::string name = gResult.Text();
    if (!ReadArgument(context, EvalMode::FileName)) return;
    const std::string directories = gResult.Text();
    std::string found;
    // The name as given is tried first, then each non-empty entry of the list in order, and the
    // first file found wins. When none is found the result is empty.
    if (IsFile(name)) {
        found = name;
    } else {
        for (std::string_view directory : SplitParts(directories, ";")) {
            if (directory.empty()) continue;
            const std::string candidate = InDirectory(directory, name);
            if (IsFile(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    GiveStringResult(std::move(found));
    handled = true;
}

// Each token maps to its handler; the two functions at the end hand these tables out.
constexpr FunctionBinding kBindings[] = {
    {FunctionToken::ParamStr, FuncParamStr},
    {FunctionToken::GetEnv, FuncGetEnv},
    {FunctionToken::ErrorText, FuncErrorText},
    {FunctionToken::LoadStringResource, FuncLoadString},
    {FunctionToken::ClipboardText, FuncClipboardText},
    {FunctionToken::DirExists, FuncDirExists},
    {FunctionToken::FileSearch, FuncFileSearch},
};

constexpr StatementBinding kStatementBindings[] = {
    {StatementToken::SetEnv, StmtSetEnv},
};

}  // namespace

std::span<const FunctionBinding> EnvironmentFunctionBindings() { return kBindings; }
std::span<const StatementBinding> EnvironmentStatementBindings() { return kStatementBindings; }

}  // namespace tandel
