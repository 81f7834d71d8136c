// The table, memo and index readers: one file of a small table with memos and an index is
// mutated at a time, the other two stay valid, and everything the table offers is read.
#include <functional>

#include "db/database_errors.h"
#include "db/table_create.h"
#include "db/table_file.h"
#include "fuzz_driver.h"

namespace tandel::fuzz {
namespace {

// All three files share the base name T; the index is opened by that name below.
constexpr std::string_view kTableName = "T.DBF";
constexpr std::string_view kMemoName = "T.DBT";
constexpr std::string_view kIndexName = "T.NDX";

// The valid bytes of each file. An empty table means the files could not be built.
struct TableFiles {
    std::string table, memo, index;
};

// Reads the named field first so that StoreIntoLastField has that field to write to. An unknown
// name stops before anything is stored.
bool StoreField(DatabaseTable& table, std::string_view name, std::string_view text) {
    std::string bytes;
    if (!table.ReadField(name, bytes, true)) return false;
    table.StoreIntoLastField(text);
    return true;
}

bool AppendRecord(DatabaseTable& table, std::string_view name, std::string_view amount, std::string_view note) {
    uint32_t block = 0;
    // The memo is written before NOTE, because its block number is what NOTE stores. Any failing
    // step ends the append, with the buffer left as it was.
    if (!StoreField(table, "NAME", name) || !StoreField(table, "AMOUNT", amount) ||
        !StoreField(table, "BORN", "19990102") || !StoreField(table, "OK", "T") || !table.WriteMemo(note, block) ||
        !StoreField(table, "NOTE", std::to_string(block)) || !table.WriteRecord(0)) {
        return false;
    }
    table.BlankBuffer();
    return true;
}

// A table of every field type with memos of one and of several blocks, and an index on NAME.
TableFiles MakeTableFiles(const ScratchFolder& folder) {
    const std::vector<FieldDefinition> fields = {
        {"NAME", 'C', 12, 0}, {"AMOUNT", 'N', 8, 2}, {"BORN", 'D', 8, 0}, {"OK", 'L', 1, 0}, {"NOTE", 'M', 10, 0}};
    // A failure returns empty files, and Seeds then gives none.
    if (!CreateTable(folder.Path(kTableName), fields)) return {};
    {
        // The table object lives only inside this block, so it is gone before the files are read
        // back.
        auto table = DatabaseTable::Open(folder.Path(kTableName));
        // The index on NAME exists before any record is appended.
        if (!table || !table->BeginWriting() || !table->CreateIndex(folder.Path(kIndexName), "NAME")) return {};
        // Longer than one 512-byte block, so the memo spans several blocks.
        const std::string longNote(1500, 'x');
        if (!AppendRecord(*table, "Zeta", "12.50", "kurz") || !AppendRecord(*table, "Alpha", "-3", longNote) ||
            !AppendRecord(*table, "Müller", "0.01", "Grüße\r\nZeile 2") || !table->MarkDeleted(true)) {
            return {};
        }
        // Enough keys for an index of more than one level.
        for (int i = 0; i < 40; ++i) {
            // Since 7919 % 100 is 19 and 19 shares no factor with 100, i = 0 to 39 give 40
            // distinct keys: 0, 19, 38, 57 and so on.
            const std::string number = std::to_string(i * 7919 % 100);
            if (!AppendRecord(*table, number, std::to_string(i), "")) return {};
        }
    }
    return {ReadWholeFile(folder.Path(kTableName)), ReadWholeFile(folder.Path(kMemoName)),
            ReadWholeFile(folder.Path(kIndexName))};
}

void ReadEveryRecord(DatabaseTable& table) {
    // Each result is ignored. Only a crash, a hang or an oversized allocation matters, and the
    // session catches those.
    for (bool more = table.Move(TableMove::Top); more; more = table.Move(TableMove::Next)) {
        // Field numbers start at 1. A memo field's bytes are the block reference passed to
        // ReadMemo.
        for (int32_t field = 1; field <= int32_t(table.Fields().size()); ++field) {
            std::string bytes;
            if (!table.ReadFieldNumber(field, bytes)) continue;
            if (table.Fields()[size_t(field - 1)].type == 'M') {
                MemoText text;
                table.ReadMemo(bytes, text);
            }
        }
    }
    table.Move(TableMove::Bottom);
    table.Move(TableMove::Previous);
    // One past the last record.
    table.GoTo(table.RecordCount() + 1);
    table.GoToNth(2);
}

// Which of the three files the mutations go to.
enum class Target { Table, Memo, Index };

class TableFileDriver : public FuzzDriver {
public:
    TableFileDriver(std::string_view name, Target target) : name_(name), target_(target), folder_(name) {}

    std::string_view Name() const override { return name_; }

    std::vector<SeedInput> Seeds() override {
        // Builds fresh files each time and keeps them, so that Run can restore the two files not
        // under mutation.
        valid_ = MakeTableFiles(folder_);
        if (valid_.table.empty()) return {};
        switch (target_) {
            case Target::Table: return {{valid_.table, TableHints(valid_.table)}};
            // Memo and index files get 512-byte records from offset 512, with header words as
            // length fields.
            case Target::Memo: return {{valid_.memo, {{{0, 4}}, 512, 512}}};
            case Target::Index: return {{valid_.index, {{{0, 4}, {4, 4}, {12, 2}, {14, 2}, {16, 2}, {18, 2}}, 512, 512}}};
        }
        return {};
    }

    std::optional<std::string> Run(const std::string& input) override {
        // All three files are rewritten every run, so a mutated file never carries over into the
        // next input.
        WriteWholeFile(folder_.Path(kTableName), target_ == Target::Table ? input : valid_.table);
        WriteWholeFile(folder_.Path(kMemoName), target_ == Target::Memo ? input : valid_.memo);
        WriteWholeFile(folder_.Path(kIndexName), target_ == Target::Index ? input : valid_.index);
        // Cleared first, so a pending error can only come from this open.
        ClearDatabaseError();
        auto table = DatabaseTable::Open(folder_.Path(kTableName));
        if (!table) {
            // A refused open must leave an error behind. One without an error is the fault
            // reported.
            if (!DatabaseErrorPending()) return "the table did not open and no error says why";
            return std::nullopt;
        }
        ReadEveryRecord(*table);
        // After the index opens, the records are walked again. Then two searches run, one with
        // each flag value: a prefix that is no whole key and a stored name.
        if (table->OpenIndexes({folder_.Path("T")})) {
            ReadEveryRecord(*table);
            table->Find("M", false);
            table->Find("Alpha", true);
        }
        return std::nullopt;
    }

private:
    // Record count, header length, record length; the field descriptors are 32-byte records.
    static FormatHints TableHints(const std::string& table) {
        // Record count at 4, header length at 8, record length at 10. The field descriptors are
        // 32-byte records from offset 32, or from 0 in a table too short to have them.
        return {{{4, 4}, {8, 2}, {10, 2}}, 32, table.size() > 32 ? size_t(32) : size_t(0)};
    }

    std::string name_;
    Target target_;
    ScratchFolder folder_;
    TableFiles valid_;
};

}  // namespace

// The three drivers share one class and differ only in which file they mutate.
std::unique_ptr<FuzzDriver> MakeTableDriver() { return std::make_unique<TableFileDriver>("dbase-table", Target::Table); }
std::unique_ptr<FuzzDriver> MakeMemoDriver() { return std::make_unique<TableFileDriver>("dbase-memo", Target::Memo); }
std::unique_ptr<FuzzDriver> MakeIndexDriver() { return std::make_unique<TableFileDriver>("dbase-index", Target::Index); }

}  // namespace tandel::fuzz
