// An open table: its file, header, field table, record buffer, memo file and open indexes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/database_file.h"
#include "db/index_file.h"
#include "db/index_keys.h"
#include "db/memo_file.h"

namespace tandel {

inline constexpr size_t kLongestTableName = 255;
inline constexpr size_t kMostOpenIndexes = 16;
inline constexpr uint8_t kPlainTable = 0x03;
inline constexpr uint8_t kTableWithMemos = 0x83;
inline constexpr char kTableEnd = '\x1A';

enum class TableMove { Top, Bottom, Next, Previous };

struct TableDate {
    int32_t year = 1900;
    int32_t month = 1;
    int32_t day = 1;
};

struct LastFieldAccess {
    char type = ' ';
    int32_t length = 0;
    int32_t decimals = 0;
    int32_t number = 0;
    std::string name;
};

// The name with ".DBF" (or the given extension) added when it has none.
std::string WithDefaultExtension(std::string_view name, std::string_view extension);
// The memo file that goes with a table: the name without extension plus ".DBT".
std::string MemoFileNameOf(std::string_view tableName);

// An open index with the key parts its expression names.
struct OpenIndex {
    std::unique_ptr<IndexFile> file;
    std::vector<KeyPart> key;
};

class DatabaseTable {
public:
    DatabaseTable() : file_(kTableReadBuffer) {}
    ~DatabaseTable();
    DatabaseTable(const DatabaseTable&) = delete;
    DatabaseTable& operator=(const DatabaseTable&) = delete;

    // Null after a failure, with the database error set (157 for a file that is not a table).
    static std::unique_ptr<DatabaseTable> Open(std::string_view name);
    // Reopens for writing, blanks the buffer, current record 0. A read-only file stays readable.
    bool BeginWriting();
    // Writes what the header still lacks and closes every file; the destructor does it too.
    void Close();

    bool GoTo(int32_t record);
    bool Move(TableMove move, bool readRecord = true);
    // `count` steps, reading only the last record; past the end nothing moves but the end flag.
    bool MoveSteps(TableMove move, int32_t count);
    // The `count`-th record of the order in force (below 2: the first).
    bool GoToNth(int32_t count);

    // The field's bytes, or nothing with the engine error 602/603 (604/605 for writing).
    bool ReadField(std::string_view name, std::string& bytes, bool forWriting = false);
    bool ReadFieldNumber(int32_t number, std::string& bytes, bool forWriting = false);
    // Blank-fills the last field accessed and copies the text's first characters into it.
    void StoreIntoLastField(std::string_view text);
    void BlankBuffer();
    // The current record as the file holds it (blanks before the first record): drops what
    // was stored into the buffer and not written.
    bool ReloadRecord();
    // Appends when `record` is 0, negative or past the count; keeps every open index up to date.
    bool WriteRecord(int32_t record);
    bool MarkDeleted(bool deleted);

    bool ReadMemo(const std::string& fieldBytes, MemoText& text);
    bool WriteMemo(std::string_view text, uint32_t& startBlock);

    // Closes the indexes and opens the named ones (".NDX" appended); the first is the master.
    // Every expression must name fields of the table, since record writes keep them all up to date.
    bool OpenIndexes(const std::vector<std::string>& names);
    void CloseIndexes();
    // Builds an index over every record, makes it the master index and goes to its first entry.
    bool CreateIndex(const std::string& fileName, std::string_view expression);
    // Positions the master index and the table on the key; the record number found, or 0.
    int32_t Find(std::string_view key, bool exact);

    bool Pack();

    const std::string& FileName() const { return fileName_; }
    const std::vector<TableField>& Fields() const { return fields_; }
    int32_t RecordCount() const { return int32_t(recordCount_); }
    int32_t HeaderLength() const { return headerLength_; }
    int32_t RecordLength() const { return recordLength_; }
    int32_t CurrentRecord() const { return currentRecord_; }
    bool AtEnd() const { return atEnd_; }
    bool Deleted() const { return !buffer_.empty() && buffer_[0] == '*'; }
    const TableDate& LastUpdate() const { return lastUpdate_; }
    std::string LastUpdateText() const;  // DD.MM.YY
    const LastFieldAccess& LastField() const { return lastField_; }
    const std::string& Buffer() const { return buffer_; }
    bool HasMasterIndex() const { return !indexes_.empty(); }
    const std::string& MasterExpression() const { return indexes_.front().file->Header().expression; }
    int32_t memoWidth = 80;

private:
    bool ReadHeader();
    int64_t RecordOffset(int32_t record) const;
    bool ReadRecordInto(int32_t record, std::string& into);
    bool CheckRecordNumber(int32_t record);
    bool LoadRecord(int32_t record);
    bool GoToInIndex(int32_t record);
    bool WriteHeaderCounts();
    IndexFile& Master() { return *indexes_.front().file; }
    std::string KeyOf(const OpenIndex& index, const std::string& record) const;
    // The master index goes to the record's own entry.
    bool LocateInMaster(int32_t record, const std::string& bytes);
    bool UpdateIndex(const OpenIndex& index, int32_t record, const std::string& oldRecord, bool existed);
    bool UpdateIndexes(int32_t record, const std::string& oldRecord, bool existed);
    bool SetLastField(int32_t index, std::string& bytes);
    bool BuildIndexEntries(IndexFile& index, const std::vector<KeyPart>& parts);
    bool RebuildIndexFile(const std::string& fileName, const std::string& expression);
    bool WritePackedFiles(const std::string& tableCopy, const std::string& memoCopy, uint32_t& keptRecords);
    bool SwapInPackedFiles(const std::string& tableCopy, const std::string& memoCopy);
    bool ReopenFiles();

    std::string fileName_;
    DatabaseFile file_;
    MemoFile memo_;
    bool hasMemo_ = false;
    uint8_t version_ = kPlainTable;
    TableDate lastUpdate_;
    std::string headerOnFile_;  // bytes 0-7 as the file holds them
    uint32_t recordCount_ = 0;
    int32_t headerLength_ = 0;
    int32_t recordLength_ = 0;
    std::vector<TableField> fields_;
    std::string buffer_;
    int32_t currentRecord_ = 0;
    bool atEnd_ = false;
    bool written_ = false;  // a record was written since the open
    std::vector<OpenIndex> indexes_;
    LastFieldAccess lastField_;
    int32_t lastFieldIndex_ = -1;
};

// Today's date as the header stores it.
TableDate TodaysTableDate();

}  // namespace tandel
