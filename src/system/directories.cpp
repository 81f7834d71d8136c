// Directories: changing, making and removing them, searching and listing their entries.
#include "system/directories.h"

#include <windows.h>
#include <shlwapi.h>

#include <optional>
#include <string>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/item_list.h"
#include "interp/errors.h"
#include "interp/registers.h"
#include "system/directory_paths.h"
#include "system/file_arguments.h"
#include "system/file_slots.h"
#include "system/handles.h"

namespace tandel {
namespace {

constexpr int32_t kFindFirstMissing = 311;
constexpr char kRecursiveMark = '*';

bool IsDirectory(const WIN32_FIND_DATAA& entry) { return entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }

bool IsDotEntry(const WIN32_FIND_DATAA& entry) {
    const std::string_view name = entry.cFileName;
    return name == "." || name == "..";
}

// Directories as "[name]", files as they are.
std::string ListedName(const WIN32_FIND_DATAA& entry) {
    if (!IsDirectory(entry)) return entry.cFileName;
    std::string listed = "[";
    listed += entry.cFileName;
    listed += ']';
    return listed;
}

std::optional<std::string> PathArgument(const TParStack& context) {
    BeginFileOperation();
    std::optional<std::string> path = ReadFileName(context, kToLineEnd);
    if (path) *path = WithoutTrailingBackslash(std::move(*path));
    return path;
}

void StmtChDir(TParStack& context) {
    if (std::optional<std::string> path = PathArgument(context); path && !SetCurrentDirectoryA(path->c_str()))
        RecordLastError();
}

void StmtRmDir(TParStack& context) {
    if (std::optional<std::string> path = PathArgument(context); path && !RemoveDirectoryA(path->c_str()))
        RecordLastError();
}

// Every missing directory of the chain, from the top down; the last create alone reports.
void StmtMkDir(TParStack& context) {
    std::optional<std::string> path = PathArgument(context);
    if (!path) return;
    for (size_t separator = path->find_first_of("\\/", 1); separator != std::string::npos;
         separator = path->find_first_of("\\/", separator + 1)) {
        if ((*path)[separator - 1] == ':') continue;
        CreateDirectoryA(path->substr(0, separator).c_str(), nullptr);
    }
    if (!CreateDirectoryA(path->c_str(), nullptr)) RecordLastError();
}

// Drive letter: that drive's current directory; empty: the current one.
void FuncCurDir(const TParStack& context, bool& handled) {
    handled = true;
    EvaluateExpression(context, ')', EvalMode::StringExpected);
    if (gResult.failed) return;
    const std::string drive = gResult.Text().empty() ? "." : std::string(1, gResult.Text().front()) + ":";
    std::string path(MAX_PATH, '\0');
    const DWORD length = GetFullPathNameA(drive.c_str(), MAX_PATH, path.data(), nullptr);
    path.resize(length < MAX_PATH ? length : 0);
    GiveTextResult(std::move(path));
}

// The found entry's listed name, or the end of the search: "" with code 18.
void GiveSearchEntry(bool found, const WIN32_FIND_DATAA& entry) {
    if (found) {
        gFiles.searchIoResult = 0;
        return GiveTextResult(ListedName(entry));
    }
    gFiles.searchIoResult = kIoNoMoreFiles;
    gFiles.search.Reset();
    GiveTextResult(std::string());
}

void FuncFindFirst(const TParStack& context, bool& handled) {
    handled = true;
    std::optional<std::string> pattern = ReadFileName(context, ')');
    if (!pattern) return;
    gFiles.search.Reset();
    gFiles.searchStarted = true;
    WIN32_FIND_DATAA entry{};
    gFiles.search.Reset(FindFirstFileA(pattern->c_str(), &entry));
    GiveSearchEntry(bool(gFiles.search), entry);
}

// After the last entry it keeps answering "" with code 18; only a missing FindFirst$ is an error.
void FuncFindNext(const TParStack&, bool& handled) {
    handled = true;
    if (!gFiles.searchStarted) {
        RaiseError(kFindFirstMissing);
        return GiveTextResult(std::string());
    }
    WIN32_FIND_DATAA entry{};
    GiveSearchEntry(gFiles.search && FindNextFileA(gFiles.search.Get(), &entry), entry);
}

// Calls `visit` for each entry of the search until it returns false; false then.
template <class Visit>
bool ForEachEntry(const std::string& pattern, Visit visit) {
    WIN32_FIND_DATAA entry{};
    UniqueFind search(FindFirstFileA(pattern.c_str(), &entry));
    if (!search) return true;
    do {
        if (!visit(entry)) return false;
    } while (FindNextFileA(search.Get(), &entry));
    return true;
}

// The entries of the pattern's directory whose names match its file part, in the system's order.
void AddMatchingEntries(const std::string& pattern) {
    const std::string filePattern = FilePartOfPattern(pattern);
    ForEachEntry(pattern, [&](const WIN32_FIND_DATAA& entry) {
        return !PathMatchSpecA(entry.cFileName, filePattern.c_str()) || AppendItemOrRaise(ListedName(entry));
    });
}

// Files matching `filePattern` below `directory` (ending in '\'), each subdirectory listed where it
// stands. Directory links are not followed: a link to a parent would never end.
bool AddMatchingFilesBelow(const std::string& directory, const std::string& filePattern) {
    return ForEachEntry(directory + "*", [&](const WIN32_FIND_DATAA& entry) {
        if (IsDotEntry(entry)) return true;
        if (IsDirectory(entry)) {
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
            return AddMatchingFilesBelow(directory + entry.cFileName + "\\", filePattern);
        }
        if (!PathMatchSpecA(entry.cFileName, filePattern.c_str())) return true;
        return AppendItemOrRaise(directory + entry.cFileName);
    });
}

std::string FullDirectory(const std::string& directory) {
    std::string full(MAX_PATH, '\0');
    const DWORD length =
        GetFullPathNameA(directory.empty() ? "." : directory.c_str(), MAX_PATH, full.data(), nullptr);
    full.resize(length < MAX_PATH ? length : 0);
    if (!full.empty() && full.back() != '\\') full += '\\';
    return full;
}

// [*]pattern
void StmtAddFiles(TParStack& context) {
    std::string_view& rest = gInterpreter.lineRest;
    const bool recursive = !rest.empty() && rest.front() == kRecursiveMark;
    if (recursive) rest.remove_prefix(1);
    std::optional<std::string> pattern = ReadFileName(context, kToLineEnd);
    if (!pattern) return;
    if (!recursive) return AddMatchingEntries(*pattern);
    AddMatchingFilesBelow(FullDirectory(DirectoryOfPattern(*pattern)), FilePartOfPattern(*pattern));
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::AddFiles, StmtAddFiles},
    {StatementToken::ChDir, StmtChDir},
    {StatementToken::MkDir, StmtMkDir},
    {StatementToken::RmDir, StmtRmDir},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::CurDir, FuncCurDir},
    {FunctionToken::FindFirst, FuncFindFirst},
    {FunctionToken::FindNext, FuncFindNext},
};

}  // namespace

std::span<const StatementBinding> DirectoryStatementBindings() { return kStatements; }
std::span<const FunctionBinding> DirectoryFunctionBindings() { return kFunctions; }

}  // namespace tandel
