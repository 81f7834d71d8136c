// Whole files by name: rename, erase, copy, attributes, write times, sizes, short and long
// names, and drives.
#include "system/file_management.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "system/file_arguments.h"
#include "system/file_slots.h"
#include "system/handles.h"

// windows.h would turn the token's name into CopyFileA.
#undef CopyFile

namespace tandel {
namespace {

constexpr int32_t kFileNotFoundWarning = 209;
constexpr int32_t kCannotRead = 300;
constexpr int32_t kCannotCopy = 308;
constexpr double kSizeOfMissingFile = -1.0;
constexpr double kSizeOfDirectory = -2.0;

void GiveFloatResult(double value) {
    gResult.resultFloat = value;
    gResult.resultInt = value > double(INT32_MAX) ? INT32_MAX : int32_t(value);
    gResult.resultType = ValueType::Float;
    FormatFloat(value, gResult.Text());
}

// The entry a name finds, wildcards allowed, as a directory search sees it.
std::optional<WIN32_FIND_DATAA> FindEntry(const std::string& name) {
    WIN32_FIND_DATAA entry{};
    UniqueFind search(FindFirstFileA(name.c_str(), &entry));
    if (!search) return std::nullopt;
    return entry;
}

// #n, new name: the slot keeps the name its file has now.
void StmtRenameFile(TParStack& context) {
    BeginFileOperation();
    FileSlot* slot = ReadFileSlot(context, ',');
    if (!slot) return;
    std::optional<std::string> newName = ReadFileName(context, kToLineEnd);
    if (!newName) return;
    if (!MoveFileA(slot->name.c_str(), newName->c_str())) return RecordLastError();
    slot->name = std::move(*newName);
}

// #n or name. A failure is only the I/O result's.
void StmtEraseFile(TParStack& context) {
    BeginFileOperation();
    const std::optional<SlotOrName> file = ReadSlotOrName(context, kToLineEnd);
    if (file && !DeleteFileA(NameOf(*file).c_str())) RecordLastError();
}

// #n or name, attributes
void StmtSetFileAttr(TParStack& context) {
    BeginFileOperation();
    const std::optional<SlotOrName> file = ReadSlotOrName(context, ',');
    if (!file) return;
    EvaluateExpression(context, kToLineEnd, EvalMode::Numeric);
    if (gResult.failed) return;
    const std::string& name = NameOf(*file);
    if (GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES) return RaiseError(kCannotRead, name);
    if (!SetFileAttributesA(name.c_str(), DWORD(gResult.resultInt))) RecordLastError();
}

// source > destination, an existing destination overwritten.
void StmtCopyFile(TParStack& context) {
    BeginFileOperation();
    std::optional<std::string> source = ReadFileName(context, '>');
    if (!source) return;
    std::optional<std::string> destination = ReadFileName(context, kToLineEnd);
    if (!destination) return;
    if (!CopyFileA(source->c_str(), destination->c_str(), FALSE)) {
        RecordLastError();
        RaiseError(kCannotCopy, *source);
    }
}

// The existing file of a "#n or name" argument; error 300 when there is none.
std::optional<std::string> ExistingFileArgument(const TParStack& context, bool& handled) {
    handled = true;
    BeginFileOperation();
    const std::optional<SlotOrName> file = ReadSlotOrName(context, ')');
    if (!file) return std::nullopt;
    const std::string& name = NameOf(*file);
    if (GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES) return name;
    RaiseError(kCannotRead, name);
    return std::nullopt;
}

void FuncFileAttr(const TParStack& context, bool& handled) {
    if (std::optional<std::string> name = ExistingFileArgument(context, handled))
        GiveIntegerResult(int32_t(GetFileAttributesA(name->c_str())));
}

// The local time of the file's last write; the I/O result's when it cannot be read.
std::optional<SYSTEMTIME> LastWriteTime(const std::string& name) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    FILETIME local{};
    SYSTEMTIME time{};
    if (GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data) &&
        FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &time))
        return time;
    RecordLastError();
    return std::nullopt;
}

// The local date of the last write as YYYYMMDD, right-aligned in eight characters.
void FuncFileDate(const TParStack& context, bool& handled) {
    std::optional<std::string> name = ExistingFileArgument(context, handled);
    if (!name) return;
    const std::optional<SYSTEMTIME> date = LastWriteTime(*name);
    if (!date) return GiveTextResult(std::string());
    char text[16];
    std::snprintf(text, sizeof text, "%8d", date->wYear * 10000 + date->wMonth * 100 + date->wDay);
    GiveTextResult(text);
}

// The local time of the last write as hours:minutes:seconds:milliseconds, two digits at least.
void FuncFileTime(const TParStack& context, bool& handled) {
    std::optional<std::string> name = ExistingFileArgument(context, handled);
    if (!name) return;
    const std::optional<SYSTEMTIME> time = LastWriteTime(*name);
    if (!time) return GiveTextResult(std::string());
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u:%02u", time->wHour, time->wMinute, time->wSecond,
                  time->wMilliseconds);
    GiveTextResult(text);
}

// -1 for a missing file, -2 for a directory (both with warning 209); the float carries every
// size, the integer at most 2147483647.
void FuncFileSize(const TParStack& context, bool& handled) {
    handled = true;
    BeginFileOperation();
    std::optional<std::string> name = ReadFileName(context, ')');
    if (!name) return;
    const std::optional<WIN32_FIND_DATAA> entry = FindEntry(*name);
    const bool directory = entry && (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!entry || directory) {
        RaiseWarning(kFileNotFoundWarning, *name);
        return GiveFloatResult(directory ? kSizeOfDirectory : kSizeOfMissingFile);
    }
    GiveFloatResult(double((uint64_t(entry->nFileSizeHigh) << 32) | entry->nFileSizeLow));
}

void FuncFileExists(const TParStack& context, bool& handled) {
    handled = true;
    std::optional<std::string> name = ReadFileName(context, ')');
    if (name) GiveIntegerResult(GetFileAttributesA(name->c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0);
}

void FuncShortPath(const TParStack& context, bool& handled) {
    handled = true;
    std::optional<std::string> name = ReadFileName(context, ')');
    if (!name) return;
    std::string shortName(MAX_PATH, '\0');
    const DWORD length = GetShortPathNameA(name->c_str(), shortName.data(), MAX_PATH);
    shortName.resize(length < MAX_PATH ? length : 0);
    GiveTextResult(std::move(shortName));
}

// "C:" in front of a first component ("C:" alone, or "C:name" relative to that drive).
std::string_view DrivePrefix(std::string_view component) {
    const bool drive = component.size() >= 2 && component[1] == ':' && std::isalpha(uint8_t(component[0]));
    return drive ? component.substr(0, 2) : std::string_view();
}

// Each component of the path as the directory built so far stores it; nothing when one is
// missing. Wildcards name no single entry, so they count as missing, and so does an empty path.
std::optional<std::string> StoredPath(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::string built;
    for (size_t start = 0;;) {
        const size_t end = std::min(path.find('\\', start), path.size());
        std::string_view component = path.substr(start, end - start);
        if (start == 0) {
            built += DrivePrefix(component);
            component.remove_prefix(DrivePrefix(component).size());
        }
        if (!component.empty() && component != "." && component != "..") {
            if (component.find_first_of("*?") != std::string_view::npos) return std::nullopt;
            const std::optional<WIN32_FIND_DATAA> entry = FindEntry(built + std::string(component));
            if (!entry) return std::nullopt;
            built += entry->cFileName;
        } else {
            built += component;
        }
        if (end == path.size()) return built;
        built += '\\';
        start = end + 1;
    }
}

// Token 73: a missing component gives "" and I/O result 2.
void FuncLongPath(const TParStack& context, bool& handled) {
    handled = true;
    BeginFileOperation();
    std::optional<std::string> name = ReadFileName(context, ')');
    if (!name) return;
    std::optional<std::string> stored = StoredPath(*name);
    if (!stored) RecordIoResult(ERROR_FILE_NOT_FOUND);
    GiveTextResult(stored.value_or(std::string()));
}

// A drive letter, or nothing for the current drive.
std::optional<std::string> DriveRootArgument(const TParStack& context, bool& handled) {
    handled = true;
    BeginFileOperation();
    EvaluateExpression(context, ')', EvalMode::StringExpected);
    if (gResult.failed) return std::nullopt;
    if (gResult.Text().empty()) return std::string();
    return std::string(1, gResult.Text().front()) + ":\\";
}

enum class DiskFigure { Total, Free };

void GiveDiskFigure(const TParStack& context, bool& handled, DiskFigure figure) {
    std::optional<std::string> root = DriveRootArgument(context, handled);
    if (!root) return;
    // Free means what this process may still write, quotas and reserved blocks taken off.
    ULARGE_INTEGER available{}, total{};
    if (!GetDiskFreeSpaceExA(root->empty() ? nullptr : root->c_str(), &available, &total, nullptr)) {
        RecordLastError();
        return GiveFloatResult(0.0);
    }
    GiveFloatResult(double(figure == DiskFigure::Total ? total.QuadPart : available.QuadPart));
}

void FuncDiskSize(const TParStack& context, bool& handled) { GiveDiskFigure(context, handled, DiskFigure::Total); }
void FuncDiskFree(const TParStack& context, bool& handled) { GiveDiskFigure(context, handled, DiskFigure::Free); }

constexpr StatementBinding kStatements[] = {
    {StatementToken::RenameFile, StmtRenameFile},
    {StatementToken::EraseFile, StmtEraseFile},
    {StatementToken::SetFileAttr, StmtSetFileAttr},
    {StatementToken::CopyFile, StmtCopyFile},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::FileAttr, FuncFileAttr},
    {FunctionToken::FileDate, FuncFileDate},
    {FunctionToken::FileTime, FuncFileTime},
    {FunctionToken::FileSize, FuncFileSize},
    {FunctionToken::FileExists, FuncFileExists},
    {FunctionToken::ShortPath, FuncShortPath},
    {FunctionToken::LongPath, FuncLongPath},
    {FunctionToken::DiskSize, FuncDiskSize},
    {FunctionToken::DiskFree, FuncDiskFree},
};

}  // namespace

std::span<const StatementBinding> FileManagementStatementBindings() { return kStatements; }
std::span<const FunctionBinding> FileManagementFunctionBindings() { return kFunctions; }

}  // namespace tandel
