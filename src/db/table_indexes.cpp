// The indexes of an open table: opening, building, their upkeep on record writes and key search.
#include "db/database_errors.h"
#include "db/table_file.h"
#include "expr/name_case.h"

namespace tandel {

// Closes whatever is open first, then opens each name with ".NDX" appended, writable exactly when
// the table file is. The first name opened becomes indexes_.front(), whose key LocateInMaster
// computes. On a failure it returns false, and the indexes opened before it stay open.
bool DatabaseTable::OpenIndexes(const std::vector<std::string>& names) {
    CloseIndexes();
    for (const std::string& name : names) {
        // Names beyond kMostOpenIndexes are dropped without an error, and the call still returns
        // true.
        if (indexes_.size() == kMostOpenIndexes) break;
        auto index = std::make_unique<IndexFile>();
        if (!index->Open(name + ".NDX", file_.Writable())) return false;
        // The index header's expression is parsed against this table's fields, so an expression
        // naming a field the table lacks fails here.
        auto parts = ParseKeyExpression(fields_, index->Header().expression);
        if (!parts) return false;
        indexes_.push_back({std::move(index), std::move(*parts)});
    }
    return true;
}

void DatabaseTable::CloseIndexes() {
    // Each file is flushed before clear() destroys the owning pointers.
    for (OpenIndex& index : indexes_) index.file->Flush();
    indexes_.clear();
}

// The key parts are read out of the given record bytes, so the key of either the current buffer or
// an old copy can be computed.
std::string DatabaseTable::KeyOf(const OpenIndex& index, const std::string& record) const {
    return index.file->FullKey(KeyTextOf(index.key, fields_, record));
}

// Indexes front() without a check, so at least one index must be open; UpdateIndexes checks
// HasMasterIndex before calling it.
bool DatabaseTable::LocateInMaster(int32_t record, const std::string& bytes) {
    return Master().Locate(KeyOf(indexes_.front(), bytes), uint32_t(record));
}

// Inserts every record from 1 to recordCount_, with no check for a deletion mark. It stops at the
// first read or insert failure without flushing.
bool DatabaseTable::BuildIndexEntries(IndexFile& index, const std::vector<KeyPart>& parts) {
    std::string record;
    for (uint32_t number = 1; number <= recordCount_; ++number) {
        if (!ReadRecordInto(int32_t(number), record)) return false;
        if (!index.Insert(index.FullKey(KeyTextOf(parts, fields_, record)), number)) return false;
    }
    return index.Flush();
}

namespace {

struct IndexShape {
    std::vector<KeyPart> parts;
    uint16_t keyLength = 0;
    bool numeric = false;
};

// Every part must name a field; one numeric or date field gives numeric keys.
std::optional<IndexShape> ShapeOfIndex(const std::vector<TableField>& fields, std::string_view expression) {
    auto parts = ParseKeyExpression(fields, expression);
    if (!parts) return std::nullopt;
    IndexShape shape;
    size_t length = 0;
    for (const KeyPart& part : *parts) {
        // A part with a negative field number fails with error 601, and the message carries the
        // expression without its surrounding blanks.
        if (part.field < 0) {
            SetEngineError(601, TrimBlanks(expression));
            return std::nullopt;
        }
        // The key length is the sum of the field lengths; for example, fields of 10 and 8 give 18.
        length += fields[size_t(part.field)].length;
    }
    const char firstType = fields[size_t(parts->front().field)].type;
    // A key is numeric only when there is exactly one part and it is an N or D field. An N field
    // combined with another field gives a character key.
    shape.numeric = parts->size() == 1 && (firstType == 'N' || firstType == 'D');
    // Only character keys are checked here: they must be between 1 and kLongestKey bytes long.
    if (!shape.numeric && (length == 0 || length > kLongestKey)) {
        SetEngineError(601, TrimBlanks(expression));
        return std::nullopt;
    }
    shape.keyLength = uint16_t(length);
    shape.parts = std::move(*parts);
    return shape;
}

}  // namespace

// Every open index is closed first. After success the new index is the only open one, and after a
// failure none are open.
bool DatabaseTable::CreateIndex(const std::string& fileName, std::string_view expression) {
    CloseIndexes();
    auto shape = ShapeOfIndex(fields_, expression);
    if (!shape) return false;
    auto index = std::make_unique<IndexFile>();
    if (!index->Create(fileName, expression, shape->keyLength, shape->numeric) ||
        !BuildIndexEntries(*index, shape->parts)) {
        return false;
    }
    indexes_.push_back({std::move(index), std::move(shape->parts)});
    // Runs only after the new index has been pushed into indexes_.
    Move(TableMove::Top);
    return true;
}

// Writes the index file without keeping it open: the local IndexFile ends at return. A failed
// shape short-circuits before any file is created.
bool DatabaseTable::RebuildIndexFile(const std::string& fileName, const std::string& expression) {
    auto shape = ShapeOfIndex(fields_, expression);
    IndexFile index;
    return shape && index.Create(fileName, expression, shape->keyLength, shape->numeric) &&
           BuildIndexEntries(index, shape->parts);
}

// buffer_ holds the record's new bytes. existed says whether the index already lists the record
// under oldRecord's key.
bool DatabaseTable::UpdateIndex(const OpenIndex& index, int32_t record, const std::string& oldRecord,
                                bool existed) {
    const std::string key = KeyOf(index, buffer_);
    if (existed) {
        const std::string oldKey = KeyOf(index, oldRecord);
        // An unchanged key writes nothing, and the Flush is skipped as well.
        if (oldKey == key) return true;
        // The old entry is removed before the new one is inserted, so the record is never listed
        // under both keys.
        if (!index.file->Remove(oldKey, uint32_t(record))) return false;
    }
    return index.file->Insert(key, uint32_t(record)) && index.file->Flush();
}

// Every index, not only the master, must list the record under its present key: a later INDEX
// may make any of them the master.
bool DatabaseTable::UpdateIndexes(int32_t record, const std::string& oldRecord, bool existed) {
    // With no master index, no index is updated and the call reports success.
    if (!HasMasterIndex()) return true;
    for (const OpenIndex& index : indexes_) {
        if (!UpdateIndex(index, record, oldRecord, existed)) return false;
    }
    // Leaves the master positioned on the record. A failed Locate only counts as failure when it
    // left a database error pending.
    return LocateInMaster(record, buffer_) || !DatabaseErrorPending();
}

// Returns the number of the record found and loaded. It returns 0 when there is no master, when a
// numeric key is not a decimal number (error 501), when a key is too long, when nothing is found,
// or when the load fails.
int32_t DatabaseTable::Find(std::string_view key, bool exact) {
    if (!HasMasterIndex()) return 0;
    IndexFile& master = Master();
    std::string searchKey;
    if (master.Numeric()) {
        if (!DecimalTextValue(key)) {
            SetEngineError(501, key);
            return 0;
        }
        searchKey = NumericKeyBytes(key);
    } else {
        // A key longer than the index's key length returns 0 without setting an error.
        if (key.size() > master.Header().keyLength) return 0;
        // An exact search passes the key through FullKey; otherwise the shorter text goes to
        // Search unchanged.
        searchKey = exact ? master.FullKey(key) : std::string(key);
    }
    if (!master.Search(searchKey)) return 0;
    const int32_t record = int32_t(master.CurrentRecord());
    if (!LoadRecord(record)) return 0;
    return record;
}

}  // namespace tandel
