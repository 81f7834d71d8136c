// PACK: the kept records and their memos go to new files beside the table, which are then swapped in.
#include <windows.h>

#include <cstdio>

#include "db/database_errors.h"
#include "db/little_endian.h"
#include "db/table_file.h"
#include "system/file_replacement.h"

namespace tandel {

namespace {

// Kept records are collected and written once at least this many bytes have gathered. The rest is
// written with the end mark.
constexpr size_t kPackedChunk = 32768;

// Right-aligns the number in width characters and keeps only the last width digits. For example, 7
// in width 10 gives nine blanks then "7", and 123456 in width 4 gives "3456".
std::string BlockNumberText(uint32_t block, size_t width) {
    std::string text = std::to_string(block);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text.substr(text.size() - width);
}

bool MoveOver(const std::string& from, const std::string& to) {
    // The move is tried only when PassWriteStep allows it. It replaces an existing target and
    // returns once the move is written through.
    if (PassWriteStep() && MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    // ERROR_WRITE_FAULT is recorded when GetLastError gives 0.
    RecordIoFailure(GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT, to, IoStep::Write);
    return false;
}

}  // namespace

// Records start at headerLength_, and the header is written last so that it carries the kept
// count. Records whose first byte is '*' are left out. Each memo is copied into the new memo file,
// and the record's memo field is rewritten with the new block number.
bool DatabaseTable::WritePackedFiles(const std::string& tableCopy, const std::string& memoCopy,
                                     uint32_t& keptRecords) {
    DatabaseFile table(kTableReadBuffer);
    DatabaseFile memo(kMemoReadBuffer);
    std::string header;
    if (!table.CreateNew(tableCopy) || !file_.ReadAt(0, size_t(headerLength_), header)) return false;
    if (hasMemo_ && !memo.CreateNew(memoCopy)) return false;
    // Block 0 holds the memo header, so memo data starts at block 1.
    uint32_t nextMemoBlock = 1;
    keptRecords = 0;
    int64_t written = headerLength_;
    std::string chunk;
    std::string record;
    for (uint32_t number = 1; number <= recordCount_; ++number) {
        if (!ReadRecordInto(int32_t(number), record)) return false;
        if (record[0] == '*') continue;
        for (const TableField& field : fields_) {
            if (field.type != 'M' || !hasMemo_) continue;
            MemoText text;
            if (!ReadMemo(record.substr(field.offset, field.length), text)) return false;
            // A memo that reads no blocks leaves the field's bytes as they are.
            if (text.blocksRead == 0) continue;
            const std::string blocks = MemoBlocksOf(text.bytes);
            if (!memo.WriteAt(int64_t(nextMemoBlock) * kMemoBlockSize, blocks)) return false;
            record.replace(field.offset, field.length, BlockNumberText(nextMemoBlock, field.length));
            // For example, a memo of 3 blocks written at block 5 makes the field read "5"
            // right-aligned, and the next memo goes to block 8.
            nextMemoBlock += uint32_t(blocks.size() / kMemoBlockSize);
        }
        chunk += record;
        ++keptRecords;
        if (chunk.size() >= kPackedChunk) {
            if (!table.WriteAt(written, chunk)) return false;
            written += int64_t(chunk.size());
            chunk.clear();
        }
    }
    const TableDate today = TodaysTableDate();
    // The year is stored as years since 1900, taken modulo 256 to fit one byte.
    header[1] = char((today.year - 1900) % 256);
    header[2] = char(today.month);
    header[3] = char(today.day);
    PutUint32(header, 4, keptRecords);
    // The remaining records and the end mark come first. Then comes the header, whose count
    // matches the records actually written.
    if (!table.WriteAt(written, chunk + kTableEnd) || !table.WriteAt(0, header) || !table.Flush()) return false;
    return !hasMemo_ || (memo.WriteAt(0, MemoHeaderBlock(nextMemoBlock)) && memo.Flush());
}

// Until the table's rename, the old table and memo stay as they were or are put back.
bool DatabaseTable::SwapInPackedFiles(const std::string& tableCopy, const std::string& memoCopy) {
    // Both files are closed before any rename touches them.
    file_.Close();
    memo_.Close();
    if (!hasMemo_) return MoveOver(tableCopy, fileName_);
    const std::string memoName = MemoFileNameOf(fileName_);
    // The old memo is renamed aside rather than overwritten, so that it can be put back if a later
    // rename fails.
    const std::string oldMemo = UniqueNameBeside(fileName_, "TDP");
    if (oldMemo.empty()) {
        RecordIoFailure(GetLastError(), fileName_, IoStep::Write);
        return false;
    }
    if (!MoveOver(memoName, oldMemo)) {
        // The original memo is still in place at this point, so only the reserved name is removed.
        DeleteFileA(oldMemo.c_str());
        return false;
    }
    if (!MoveOver(memoCopy, memoName)) {
        MoveFileExA(oldMemo.c_str(), memoName.c_str(), MOVEFILE_REPLACE_EXISTING);
        return false;
    }
    if (!MoveOver(tableCopy, fileName_)) {
        // The new memo is replaced by the old one again. The table copy stays behind for Pack to
        // delete.
        MoveFileExA(oldMemo.c_str(), memoName.c_str(), MOVEFILE_REPLACE_EXISTING);
        return false;
    }
    DeleteFileA(oldMemo.c_str());
    return true;
}

bool DatabaseTable::ReopenFiles() {
    // Rereading the header refreshes recordCount_ from the file that is now in place.
    if (!file_.OpenExisting(fileName_, true) || !ReadHeader()) return false;
    return !hasMemo_ || memo_.Open(MemoFileNameOf(fileName_), true);
}

// A read-only table is refused with ERROR_ACCESS_DENIED. Each open index's name and expression are
// saved before the indexes close. After the swap, the index files are rebuilt but not reopened, so
// indexes_ stays empty.
bool DatabaseTable::Pack() {
    if (!file_.Writable()) {
        RecordIoFailure(ERROR_ACCESS_DENIED, fileName_, IoStep::Write);
        return false;
    }
    std::vector<std::pair<std::string, std::string>> rebuilt;
    for (const OpenIndex& index : indexes_) rebuilt.emplace_back(index.file->Name(), index.file->Header().expression);
    CloseIndexes();
    const std::string tableCopy = UniqueNameBeside(fileName_, "TDP");
    const std::string memoCopy = hasMemo_ ? UniqueNameBeside(fileName_, "TDP") : std::string();
    uint32_t keptRecords = 0;
    bool packed = !tableCopy.empty() && (!hasMemo_ || !memoCopy.empty());
    if (!packed) RecordIoFailure(GetLastError(), fileName_, IoStep::Write);
    packed = packed && WritePackedFiles(tableCopy, memoCopy, keptRecords) && SwapInPackedFiles(tableCopy, memoCopy);
    // After a successful swap the copies have already been renamed, so these deletes only clear
    // leftovers of a failure.
    if (!tableCopy.empty()) DeleteFileA(tableCopy.c_str());
    if (!memoCopy.empty()) DeleteFileA(memoCopy.c_str());
    // Reopening happens even after a failed pack, so the table works again with whichever files
    // are in place.
    const bool reopened = ReopenFiles();
    BlankBuffer();
    currentRecord_ = 0;
    atEnd_ = recordCount_ == 0;
    if (!packed || !reopened) return false;
    bool indexesBuilt = true;
    // RebuildIndexFile comes first in the && so that every index is rebuilt even after one has
    // failed.
    for (const auto& [name, expression] : rebuilt) indexesBuilt = RebuildIndexFile(name, expression) && indexesBuilt;
    return indexesBuilt;
}

}  // namespace tandel
