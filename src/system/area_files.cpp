// Memory areas to and from files: a file block into an area, an area block into a file, a
// text file into an area.
#include "system/area_files.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "expr/area_blocks.h"
#include "expr/area_entries.h"
#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "system/file_arguments.h"
#include "system/file_slots.h"
#include "system/handles.h"

namespace tandel {
namespace {

constexpr int32_t kBeyondBounds = 207;
constexpr int32_t kAreaWithoutMemory = 243;
constexpr int32_t kTextDoesNotFit = 244;
constexpr int32_t kCannotRead = 300;
constexpr int32_t kCannotCreate = 301;
constexpr int32_t kReadFailed = 302;
constexpr int32_t kWriteFailed = 303;
constexpr DWORD kLargestTransfer = 1 << 20;
// Room an area keeps free behind a loaded text: its line end and closing zero.
constexpr int64_t kTextReserve = 3;

// The arguments a block transfer shares: the file, the area's name, the offset and the count.
struct BlockTransfer {
    SlotOrName file;
    std::string areaName;
    int64_t offset = 0;
    int64_t count = 0;
};

bool ReadBlockTransfer(const TParStack& context, char last, BlockTransfer& transfer) {
    std::optional<SlotOrName> file = ReadSlotOrName(context, ',');
    if (!file) return false;
    transfer.file = std::move(*file);
    transfer.areaName = TakeNameArgument();
    if (!FindNamedArea(transfer.areaName)) return false;
    EvaluateExpression(context, ',', EvalMode::Numeric);
    if (gResult.failed) return false;
    transfer.offset = WholeNumberOfResult();
    EvaluateExpression(context, last, EvalMode::Numeric);
    if (gResult.failed) return false;
    transfer.count = WholeNumberOfResult();
    return true;
}

// The area's bytes the transfer touches, or nothing after 207 when they leave the area.
uint8_t* TransferBytes(const BlockTransfer& transfer, MemoryAccess access) {
    // Looked up again: the arguments may have called a procedure that grew the area table.
    const TVarPtr* area = FindNamedArea(transfer.areaName);
    if (!area) return nullptr;
    const uint32_t address = AreaAddress(*area);
    if (!AccessibleRange(address, transfer.offset, transfer.count, AreaLimit(*area), access)) {
        RaiseError(kBeyondBounds);
        return nullptr;
    }
    return area->bytes + transfer.offset;
}

UniqueFile OpenExisting(const std::string& name) {
    return UniqueFile(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Up to `count` bytes of a named file into `into`; how many, or nothing after 300 or 302.
std::optional<int64_t> ReadNamedFile(const std::string& name, uint8_t* into, int64_t count) {
    UniqueFile file = OpenExisting(name);
    if (!file) {
        RecordLastError();
        RaiseError(kCannotRead, name);
        return std::nullopt;
    }
    int64_t filled = 0;
    while (filled < count) {
        DWORD read = 0;
        const DWORD chunk = DWORD(std::min<int64_t>(count - filled, kLargestTransfer));
        if (!ReadFile(file.Get(), into + filled, chunk, &read, nullptr)) {
            RecordLastError();
            RaiseError(kReadFailed, name);
            return std::nullopt;
        }
        if (read == 0) break;
        filled += read;
    }
    return filled;
}

// file, area, offset, count: bytes of a binary slot (at its position) or of a named file
// (from its start) into the area; the number of bytes read.
void FuncReadFileToArea(const TParStack& context, bool& handled) {
    handled = true;
    BeginFileOperation();
    BlockTransfer transfer;
    if (!ReadBlockTransfer(context, ')', transfer)) return;
    uint8_t* bytes = TransferBytes(transfer, MemoryAccess::Write);
    if (!bytes) return;
    if (FileSlot** slot = std::get_if<FileSlot*>(&transfer.file)) {
        const std::string read = ReadBinary(**slot, transfer.count);
        std::memcpy(bytes, read.data(), read.size());
        return GiveIntegerResult(int32_t(read.size()));
    }
    if (const std::optional<int64_t> read = ReadNamedFile(NameOf(transfer.file), bytes, transfer.count))
        GiveIntegerResult(int32_t(*read));
}

void WriteNamedFile(const std::string& name, const uint8_t* bytes, int64_t count) {
    UniqueFile file(CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        RecordLastError();
        return RaiseError(kCannotCreate, name);
    }
    for (int64_t done = 0; done < count;) {
        DWORD written = 0;
        const DWORD chunk = DWORD(std::min<int64_t>(count - done, kLargestTransfer));
        if (!WriteFile(file.Get(), bytes + done, chunk, &written, nullptr) || written == 0) {
            RecordLastError();
            return RaiseError(kWriteFailed, name);
        }
        done += written;
    }
}

// Token 84: file, area, offset, count: bytes of the area to a binary slot (at its position)
// or into a named file, which is created anew.
void StmtWriteArea(TParStack& context) {
    BeginFileOperation();
    BlockTransfer transfer;
    if (!ReadBlockTransfer(context, kToLineEnd, transfer)) return;
    const uint8_t* bytes = TransferBytes(transfer, MemoryAccess::Read);
    if (!bytes) return;
    const std::string_view block(reinterpret_cast<const char*>(bytes), size_t(transfer.count));
    if (FileSlot** slot = std::get_if<FileSlot*>(&transfer.file)) return WriteBinary(**slot, block);
    WriteNamedFile(NameOf(transfer.file), bytes, transfer.count);
}

// The lines of a text file, each with CR LF, as far as they fit in `room` bytes; false when
// a line did not fit.
bool ReadFittingLines(FileSlot& file, int64_t room, std::string& text) {
    while (std::optional<std::string> line = ReadTextLine(file)) {
        if (int64_t(text.size() + line->size() + 2) > room) return false;
        text += *line;
        text += "\r\n";
    }
    return true;
}

// Token 106: area, file name: the file's lines into the area as one zero-terminated text.
void StmtReadTextToArea(TParStack& context) {
    BeginFileOperation();
    const std::string areaName = TakeNameArgument();
    if (!FindNamedArea(areaName)) return;
    std::optional<std::string> name = ReadFileName(context, kToLineEnd);
    if (!name) return;
    const TVarPtr* area = FindNamedArea(areaName);
    if (!area) return;
    if (!area->bytes) return RaiseError(kAreaWithoutMemory);
    const uint32_t address = AreaAddress(*area);
    const std::optional<int64_t> limit = AreaLimit(*area);
    const int64_t room = limit ? *limit : ReadableExtent(address, 0, std::nullopt, INT32_MAX);
    FileSlot file;
    file.name = *name;
    OpenTextForReading(file);
    if (file.state != 'R') return RaiseError(kCannotRead, *name);
    std::string text;
    const bool complete = ReadFittingLines(file, room - kTextReserve, text);
    text += '\0';
    if (int64_t(text.size()) <= room && AccessibleRange(address, 0, int64_t(text.size()), limit, MemoryAccess::Write))
        std::memcpy(area->bytes, text.data(), text.size());
    if (!complete) RaiseWarning(kTextDoesNotFit);
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::WriteArea, StmtWriteArea},
    {StatementToken::ReadTextToArea, StmtReadTextToArea},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::ReadFileToArea, FuncReadFileToArea},
};

}  // namespace

std::span<const StatementBinding> AreaFileStatementBindings() { return kStatements; }
std::span<const FunctionBinding> AreaFileFunctionBindings() { return kFunctions; }

}  // namespace tandel
