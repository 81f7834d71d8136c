// An open table: its file, header, field table, record buffer, memo file and open indexes.
#include "db/table_file.h"

#include <windows.h>

#include <cstdio>

#include "db/database_errors.h"
#include "db/little_endian.h"
#include "expr/name_case.h"

namespace tandel {

namespace {

constexpr size_t kHeaderStart = 32;
constexpr size_t kDescriptorSize = 32;
constexpr size_t kCountedHeaderBytes = 8;  // version, date and record count
constexpr int32_t kNotATable = 157;

// A dot before the last path separator belongs to a directory, so "C:\DATA.OLD\KUNDEN" has no
// extension.
size_t ExtensionStart(std::string_view name) {
    const size_t dot = name.find_last_of('.');
    const size_t separator = name.find_last_of("\\/:");
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator)) {
        return std::string_view::npos;
    }
    return dot;
}

}  // namespace

std::string WithDefaultExtension(std::string_view name, std::string_view extension) {
    std::string full(name);
    if (ExtensionStart(name) == std::string_view::npos) full += extension;
    return full;
}

std::string MemoFileNameOf(std::string_view tableName) {
    // Without an extension, substr keeps the whole name: "KUNDEN" and "KUNDEN.DBF" both give
    // "KUNDEN.DBT".
    return std::string(tableName.substr(0, ExtensionStart(tableName))) + ".DBT";
}

TableDate TodaysTableDate() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

DatabaseTable::~DatabaseTable() { Close(); }

std::unique_ptr<DatabaseTable> DatabaseTable::Open(std::string_view name) {
    auto table = std::make_unique<DatabaseTable>();
    table->fileName_ = WithDefaultExtension(name, ".DBF");
    // On failure, the unique_ptr destroys the table, and the destructor's Close releases what was
    // opened.
    if (!table->file_.OpenExisting(table->fileName_, false) || !table->ReadHeader()) return nullptr;
    // A table whose header marks memos cannot be opened without its memo file.
    if (table->hasMemo_ && !table->memo_.Open(MemoFileNameOf(table->fileName_), false)) return nullptr;
    return table;
}

bool DatabaseTable::ReadHeader() {
    std::string header;
    if (!file_.ReadAt(0, kHeaderStart, header)) {
        SetEngineError(kNotATable, "Keine dBase III-Datei");
        return false;
    }
    version_ = uint8_t(header[0]);
    headerLength_ = GetUint16(header, 8);
    recordLength_ = GetUint16(header, 10);
    std::string descriptors;
    // The descriptors lie between byte 32 and the last header byte. That last byte is the
    // terminator and is left out, which needs a header length of at least 33.
    if ((version_ != kPlainTable && version_ != kTableWithMemos) || headerLength_ < int32_t(kHeaderStart + 1) ||
        !file_.ReadAt(kHeaderStart, size_t(headerLength_) - kHeaderStart - 1, descriptors)) {
        SetEngineError(kNotATable, "Keine dBase III-Datei");
        return false;
    }
    headerOnFile_ = header.substr(0, kCountedHeaderBytes);
    const uint8_t year = uint8_t(header[1]);
    // Year bytes below 71 get another 100 years. So a byte of 25, and a byte of 125 as CreateTable
    // writes it, both give the same year.
    lastUpdate_ = {1900 + year + (year < 71 ? 100 : 0), uint8_t(header[2]), uint8_t(header[3])};
    recordCount_ = GetUint32(header, 4);
    fields_.clear();
    uint32_t offset = 1;
    // A trailing piece shorter than 32 bytes is ignored.
    for (size_t at = 0; at + kDescriptorSize <= descriptors.size(); at += kDescriptorSize) {
        const std::string_view descriptor(descriptors.data() + at, kDescriptorSize);
        TableField field;
        // The name runs up to the first zero byte, at most 11 bytes.
        field.name.assign(descriptor.substr(0, std::min<size_t>(descriptor.find('\0'), 11)));
        field.type = char(std::toupper(uint8_t(descriptor[11])));
        field.length = uint8_t(descriptor[16]);
        field.decimals = uint8_t(descriptor[17]);
        // Offsets start at 1, after the deletion flag. The sum must end at the record length
        // checked below.
        field.offset = offset;
        offset += field.length;
        fields_.push_back(field);
    }
    // A record length that disagrees with the fields would read every field from the wrong place.
    if (int64_t(offset) != recordLength_) {
        SetEngineError(kNotATable, "Keine dBase III-Datei");
        return false;
    }
    hasMemo_ = version_ == kTableWithMemos;
    buffer_.assign(size_t(recordLength_), ' ');
    return true;
}

bool DatabaseTable::BeginWriting() {
    buffer_.assign(size_t(recordLength_), ' ');
    currentRecord_ = 0;
    // Both files must reopen for writing. Otherwise both drop back to read-only, below.
    if (file_.OpenExisting(fileName_, true) && (!hasMemo_ || memo_.Open(memo_.Name(), true))) return true;
    // Read-only files stay readable; the failure is the caller's warning.
    file_.OpenExisting(fileName_, false);
    if (hasMemo_) memo_.Open(MemoFileNameOf(fileName_), false);
    return false;
}

void DatabaseTable::Close() {
    CloseIndexes();
    // The header is only rewritten when a record was written and the file is still open for
    // writing.
    if (written_ && file_.Writable()) WriteHeaderCounts();
    file_.Close();
    memo_.Close();
}

std::string DatabaseTable::LastUpdateText() const {
    char text[16];
    // Each part is taken modulo 100, so the text always has eight characters.
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", lastUpdate_.day % 100, lastUpdate_.month % 100,
                  lastUpdate_.year % 100);
    return text;
}

int64_t DatabaseTable::RecordOffset(int32_t record) const {
    // Record 1 starts right after the header; records have no gaps between them.
    return int64_t(headerLength_) + int64_t(record - 1) * recordLength_;
}

bool DatabaseTable::CheckRecordNumber(int32_t record) {
    // Accepts 1 to the record count; 0 and negatives fail with error 100.
    if (record >= 1 && uint32_t(record) <= recordCount_) return true;
    SetEngineError(100, "Datensatz " + std::to_string(record) + " nicht in der Tabelle gefunden.");
    return false;
}

bool DatabaseTable::ReadRecordInto(int32_t record, std::string& into) {
    return CheckRecordNumber(record) && file_.ReadAt(RecordOffset(record), size_t(recordLength_), into);
}

bool DatabaseTable::LoadRecord(int32_t record) {
    std::string bytes;
    if (!ReadRecordInto(record, bytes)) return false;
    buffer_ = std::move(bytes);
    currentRecord_ = record;
    atEnd_ = false;
    return true;
}

bool DatabaseTable::GoTo(int32_t record) {
    if (recordCount_ == 0) {
        atEnd_ = true;
        return false;
    }
    if (!CheckRecordNumber(record)) return false;
    // With a master index, the index must also be moved to the record, or Next and Previous would
    // step from the wrong place.
    if (HasMasterIndex()) return GoToInIndex(record);
    return LoadRecord(record);
}

// The index goes to the record's own entry; a record it lacks moves nothing.
bool DatabaseTable::GoToInIndex(int32_t record) {
    std::string bytes;
    if (!ReadRecordInto(record, bytes)) return false;
    // If the index has no entry for the record, the buffer and the current record stay as they
    // were.
    if (!LocateInMaster(record, bytes)) return false;
    buffer_ = std::move(bytes);
    currentRecord_ = record;
    atEnd_ = false;
    return true;
}

bool DatabaseTable::Move(TableMove move, bool readRecord) {
    if (recordCount_ == 0) {
        atEnd_ = true;
        return false;
    }
    int32_t target = currentRecord_;
    if (HasMasterIndex()) {
        IndexFile& master = Master();
        bool moved = false;
        switch (move) {
            case TableMove::Top: moved = master.First(); break;
            case TableMove::Bottom: moved = master.Last(); break;
            case TableMove::Next: moved = master.Next(); break;
            // Previous from the first entry falls back to First, so it stays at the top and
            // succeeds.
            case TableMove::Previous: moved = master.Previous() || master.First(); break;
        }
        if (!moved) {
            // Only a failed Next sets the end flag. The current record is left as it was.
            if (move == TableMove::Next) atEnd_ = true;
            return false;
        }
        target = int32_t(master.CurrentRecord());
    } else {
        switch (move) {
            case TableMove::Top: target = 1; break;
            case TableMove::Bottom: target = int32_t(recordCount_); break;
            case TableMove::Next: target = currentRecord_ + 1; break;
            // Previous from record 1, or from 0 before any record, gives record 1.
            case TableMove::Previous: target = std::max(currentRecord_ - 1, 1); break;
        }
        // Next from the last record sets the end flag and keeps the current record.
        if (target > int32_t(recordCount_)) {
            atEnd_ = true;
            return false;
        }
    }
    if (readRecord) return LoadRecord(target);
    // Without reading, only the record number moves; the buffer still holds the earlier record.
    if (!CheckRecordNumber(target)) return false;
    currentRecord_ = target;
    atEnd_ = false;
    return true;
}

bool DatabaseTable::MoveSteps(TableMove move, int32_t count) {
    const int32_t start = currentRecord_;
    // Makes count - 1 unread steps, then one read on the last. A count of 3 makes two unread steps
    // and reads the third; a count of 1 or less is a single Move.
    for (int32_t step = 1; step < count; ++step) {
        if (Move(move, false)) continue;
        // The record number and the index go back to the buffer's record.
        const bool ended = atEnd_;
        currentRecord_ = start;
        if (HasMasterIndex() && start > 0) {
            std::string bytes;
            if (ReadRecordInto(start, bytes)) LocateInMaster(start, bytes);
        }
        atEnd_ = ended;
        return false;
    }
    return Move(move);
}

bool DatabaseTable::GoToNth(int32_t count) {
    if (count < 2) return Move(TableMove::Top);
    if (!Move(TableMove::Top, false)) return false;
    // For a count of 3: Top and one Next unread, then the final Next reads the third record.
    for (int32_t step = 2; step < count; ++step) {
        if (!Move(TableMove::Next, false)) return false;
    }
    return Move(TableMove::Next);
}

bool DatabaseTable::SetLastField(int32_t index, std::string& bytes) {
    const TableField& field = fields_[size_t(index)];
    lastFieldIndex_ = index;
    // Field numbers in LastField are 1-based, while lastFieldIndex_ is 0-based.
    lastField_ = {field.type, field.length, field.decimals, index + 1, field.name};
    bytes = buffer_.substr(field.offset, field.length);
    return true;
}

bool DatabaseTable::ReadField(std::string_view name, std::string& bytes, bool forWriting) {
    const int32_t index = FindField(fields_, name);
    if (index < 0) {
        SetEngineError(forWriting ? 604 : 602, name);
        return false;
    }
    return SetLastField(index, bytes);
}

bool DatabaseTable::ReadFieldNumber(int32_t number, std::string& bytes, bool forWriting) {
    if (number < 1 || size_t(number) > fields_.size()) {
        SetEngineError(forWriting ? 605 : 603, std::to_string(number));
        return false;
    }
    return SetLastField(number - 1, bytes);
}

void DatabaseTable::StoreIntoLastField(std::string_view text) {
    // Does nothing before any field has been accessed.
    if (lastFieldIndex_ < 0) return;
    const TableField& field = fields_[size_t(lastFieldIndex_)];
    // "AB" in a field of length 5 becomes "AB   ". Only the buffer changes; WriteRecord puts it in
    // the file.
    std::string value(text.substr(0, field.length));
    value.resize(field.length, ' ');
    buffer_.replace(field.offset, field.length, value);
}

void DatabaseTable::BlankBuffer() { buffer_.assign(size_t(recordLength_), ' '); }

bool DatabaseTable::ReloadRecord() {
    if (currentRecord_ > 0) return LoadRecord(currentRecord_);
    BlankBuffer();
    return true;
}

// Version, date and count reach the file as soon as they differ from what it holds.
bool DatabaseTable::WriteHeaderCounts() {
    // The date is today's each time, so the header is also rewritten on a day after the last
    // update.
    lastUpdate_ = TodaysTableDate();
    std::string counts(kCountedHeaderBytes, '\0');
    counts[0] = char(version_);
    counts[1] = char((lastUpdate_.year - 1900) % 256);
    counts[2] = char(lastUpdate_.month);
    counts[3] = char(lastUpdate_.day);
    PutUint32(counts, 4, recordCount_);
    // Skips the write when the file already holds these bytes.
    if (counts == headerOnFile_) return true;
    if (!file_.WriteAt(0, counts)) return false;
    headerOnFile_ = counts;
    return true;
}

bool DatabaseTable::WriteRecord(int32_t record) {
    if (!file_.Writable()) {
        RecordIoFailure(ERROR_ACCESS_DENIED, fileName_, IoStep::Write);
        return false;
    }
    const bool append = record <= 0 || uint32_t(record) > recordCount_;
    std::string oldRecord;
    // The old record is read before it is overwritten, so the indexes can still find its old keys.
    if (!append && HasMasterIndex() && !ReadRecordInto(record, oldRecord)) return false;
    if (append) {
        // Record and end marker first, the count after: a kill between leaves the old table.
        record = int32_t(recordCount_ + 1);
        // The end marker goes right after the new record, over the old marker.
        if (!file_.WriteAt(RecordOffset(record), buffer_ + kTableEnd)) return false;
        ++recordCount_;
    } else if (!file_.WriteAt(RecordOffset(record), buffer_)) {
        return false;
    }
    currentRecord_ = record;
    atEnd_ = false;
    written_ = true;
    // The header is written before the indexes are updated. The indexes are updated even if the
    // header write failed, and both results decide the return value.
    const bool headerWritten = WriteHeaderCounts();
    return UpdateIndexes(record, oldRecord, !append) && headerWritten;
}

bool DatabaseTable::MarkDeleted(bool deleted) {
    // With no current record (0), WriteRecord appends the buffer as a new record.
    buffer_[0] = deleted ? '*' : ' ';
    return WriteRecord(currentRecord_);
}

bool DatabaseTable::ReadMemo(const std::string& fieldBytes, MemoText& text) {
    text = {};
    // The field holds the starting block as decimal text. Blanks or non-numbers give 0, and then
    // an empty memo.
    const uint32_t block = uint32_t(std::strtoul(std::string(TrimBlanks(fieldBytes)).c_str(), nullptr, 10));
    if (block == 0 || !hasMemo_) return true;
    return memo_.Read(block, text);
}

bool DatabaseTable::WriteMemo(std::string_view text, uint32_t& startBlock) {
    if (!hasMemo_) {
        // A table without a memo file fails with error 2, naming the memo file it would use.
        SetEngineError(2, MemoFileNameOf(fileName_));
        return false;
    }
    return memo_.Write(text, startBlock);
}

}  // namespace tandel
