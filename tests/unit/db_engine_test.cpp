// The table engine against its files: bytes on disk, index order and shape, packs and memos that fail midway.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/database_errors.h"
#include "db/database_file.h"
#include "db/index_file.h"
#include "db/index_keys.h"
#include "db/little_endian.h"
#include "db/memo_file.h"
#include "db/table_create.h"
#include "db/table_file.h"
#include "expr/name_case.h"

namespace tandel {
namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& name, const std::string& bytes) {
    // The file is truncated first, so it holds exactly the given bytes afterwards.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Each test gets its own directory under the temp path, named by process id and test name, so runs
// and tests never see each other's files.
class DbEngine : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        directory_ = std::string(temp) + "tndldb" + std::to_string(GetCurrentProcessId()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        CreateDirectoryA(directory_.c_str(), nullptr);
        // The error and fault states are globals, so they are reset before each test. A fault
        // armed earlier would otherwise fail writes here.
        ClearDatabaseError();
        gDatabaseFileFaults = {};
    }
    void TearDown() override {
        // Faults are cleared before cleanup too, so a test that stopped with a fault armed does
        // not pass it on to later tests.
        gDatabaseFileFaults = {};
        WIN32_FIND_DATAA found;
        // Only the entries directly in the directory are deleted. RemoveDirectoryA succeeds only
        // if nothing is left.
        HANDLE search = FindFirstFileA((directory_ + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileA((directory_ + "\\" + found.cFileName).c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(directory_.c_str());
    }
    std::string Path(const std::string& name) const { return directory_ + "\\" + name; }

    // A table NAME C(10), AMOUNT N(6,2), NOTE M opened for writing.
    std::unique_ptr<DatabaseTable> NewTable(const std::string& name, bool withMemo = true) {
        // A record is one leading byte plus 10 + 6 + 10 field bytes, 27 in all, or 17 without the
        // memo. A failed create or open is reported, but the possibly empty pointer is still
        // returned.
        std::vector<FieldDefinition> fields = {{"NAME", 'C', 10, 0}, {"AMOUNT", 'N', 6, 2}};
        if (withMemo) fields.push_back({"NOTE", 'M', 10, 0});
        EXPECT_TRUE(CreateTable(Path(name), fields));
        auto table = DatabaseTable::Open(Path(name));
        EXPECT_TRUE(table);
        if (table) {
            EXPECT_TRUE(table->BeginWriting());
        }
        return table;
    }

    static void Append(DatabaseTable& table, const std::string& name, const std::string& amount) {
        std::string bytes;
        // ReadField selects the field that StoreIntoLastField then fills, so each store must
        // follow the read of its own field. WriteRecord(0) adds a record, and BlankBuffer clears
        // the buffer so the next append starts with blank fields. The ASSERTs end only this
        // helper, not the test.
        ASSERT_TRUE(table.ReadField("NAME", bytes));
        table.StoreIntoLastField(name);
        ASSERT_TRUE(table.ReadField("AMOUNT", bytes));
        table.StoreIntoLastField(amount);
        ASSERT_TRUE(table.WriteRecord(0)) << gDatabaseError.detail;
        table.BlankBuffer();
    }

    static std::string Field(DatabaseTable& table, const std::string& name) {
        std::string bytes;
        EXPECT_TRUE(table.ReadField(name, bytes));
        return bytes;
    }

    // The records in the order of the master index, as "name/record".
    static std::vector<std::string> InIndexOrder(DatabaseTable& table) {
        std::vector<std::string> order;
        // Move returns false past the last record, which ends the loop. NAME is trimmed, so an "A"
        // in record 2 gives "A/2".
        for (bool more = table.Move(TableMove::Top); more; more = table.Move(TableMove::Next)) {
            order.push_back(std::string(TrimBlanks(Field(table, "NAME"))) + "/" + std::to_string(table.CurrentRecord()));
        }
        return order;
    }

    std::string directory_;
};

TEST_F(DbEngine, CreateWritesHeaderDescriptorsAndAMemoFileOf513Bytes) {
    auto table = NewTable("T.DBF");
    table.reset();
    const std::string bytes = FileBytes(Path("T.DBF"));
    // The header is 32 bytes, plus 32 per field and one terminator byte: 32 + 3 * 32 + 1 = 129.
    // With no records, only the end marker follows.
    ASSERT_EQ(bytes.size(), 32u * 3 + 33 + 1);
    // The version byte 0x83 marks a table with memos; 0x03, checked below, marks one without.
    EXPECT_EQ(uint8_t(bytes[0]), 0x83);
    EXPECT_EQ(GetUint32(bytes, 4), 0u);
    EXPECT_EQ(GetUint16(bytes, 8), 32 * 3 + 33);
    EXPECT_EQ(GetUint16(bytes, 10), 1 + 10 + 6 + 10);
    // Each field descriptor is 32 bytes: the name NUL-padded to 11 bytes, the type at 11, the
    // length at 16 and the decimals at 17.
    EXPECT_EQ(bytes.substr(32, 11), std::string("NAME\0\0\0\0\0\0\0", 11));
    EXPECT_EQ(bytes[32 + 11], 'C');
    EXPECT_EQ(bytes[64 + 11], 'N');
    EXPECT_EQ(uint8_t(bytes[64 + 16]), 6);
    EXPECT_EQ(uint8_t(bytes[64 + 17]), 2);
    EXPECT_EQ(bytes[96 + 11], 'M');
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\x0D\x1A");
    // The new memo file is a 512-byte header block whose first word names block 1 as next free. A
    // lone end marker follows as block 1.
    const std::string memo = FileBytes(Path("T.DBT"));
    ASSERT_EQ(memo.size(), 513u);
    EXPECT_EQ(GetUint32(memo, 0), 1u);
    EXPECT_EQ(memo[512], '\x1A');

    // A name without an extension gets .DBF, and with no memo field no .DBT is created.
    ASSERT_TRUE(CreateTable(Path("PLAIN"), {{"A", 'C', 3, 0}}));
    EXPECT_EQ(uint8_t(FileBytes(Path("PLAIN.DBF"))[0]), 0x03);
    EXPECT_EQ(GetFileAttributesA(Path("PLAIN.DBT").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DbEngine, EachAppendIsOnFileWithCountAndEndMarkerBeforeTheClose) {
    auto table = NewTable("T.DBF");
    for (const char* name : {"EINS", "ZWEI", "DREI"}) Append(*table, name, "1");
    // Still open: a kill now must not lose what was appended.
    const std::string open = FileBytes(Path("T.DBF"));
    // The header is 129 bytes and records are 27 bytes, as in the create test.
    const size_t header = 32 * 3 + 33, record = 27;
    EXPECT_EQ(GetUint32(open, 4), 3u);
    ASSERT_EQ(open.size(), header + 3 * record + 1);
    EXPECT_EQ(open.back(), '\x1A');
    // Record 3 starts at header + 2 * 27. Its leading byte is a blank, followed by the name padded
    // to 10.
    EXPECT_EQ(open.substr(header + 2 * record, 11), " DREI      ");
    table->Close();
    // Closing must leave the bytes exactly as they were while open, so nothing that close writes
    // was missing from the file before it.
    EXPECT_EQ(FileBytes(Path("T.DBF")), open.substr(0, 1) + open.substr(1));
}

TEST_F(DbEngine, OpenRefusesWhatIsNotATableAndReadsNothingPastTheFile) {
    auto table = NewTable("T.DBF", false);
    Append(*table, "A", "1");
    table.reset();
    const std::string good = FileBytes(Path("T.DBF"));

    std::string version = good;
    // Version byte 0x30 is not taken as a table. It gives 600 with the engine's number in the
    // detail.
    version[0] = '\x30';
    WriteBytes(Path("V.DBF"), version);
    EXPECT_FALSE(DatabaseTable::Open(Path("V.DBF")));
    EXPECT_EQ(gDatabaseError.number, 600);
    EXPECT_EQ(gDatabaseError.detail, "157 : Keine dBase III-Datei");

    ClearDatabaseError();
    std::string length = good;
    PutUint16(length, 10, 30);  // the fields give 17
    WriteBytes(Path("L.DBF"), length);
    // A record length that disagrees with the fields is refused with 600 as well.
    EXPECT_FALSE(DatabaseTable::Open(Path("L.DBF")));
    EXPECT_EQ(gDatabaseError.number, 600);

    ClearDatabaseError();
    std::string counted = good;
    PutUint32(counted, 4, 2);  // one record more than the file holds
    WriteBytes(Path("C.DBF"), counted);
    auto shortTable = DatabaseTable::Open(Path("C.DBF"));
    ASSERT_TRUE(shortTable);
    ASSERT_TRUE(shortTable->GoTo(1));
    const std::string first = shortTable->Buffer();
    // Record 2 is counted but not on disk. The read fails with 600 and names the file with
    // "(Read)", and the buffer and current record stay at record 1.
    EXPECT_FALSE(shortTable->GoTo(2));
    EXPECT_EQ(gDatabaseError.number, 600);
    EXPECT_NE(gDatabaseError.detail.find("C.DBF (Read)"), std::string::npos) << gDatabaseError.detail;
    EXPECT_EQ(shortTable->Buffer(), first);
    EXPECT_EQ(shortTable->CurrentRecord(), 1);

    ClearDatabaseError();
    // Record 3 is beyond the count, so it gives 608 "not found" rather than a read error.
    EXPECT_FALSE(shortTable->GoTo(3));
    EXPECT_EQ(gDatabaseError.number, 608);
    EXPECT_EQ(gDatabaseError.detail, ": Datensatz 3 nicht in der Tabelle gefunden.");
}

TEST_F(DbEngine, MemosEndWithTwoMarkersAndNeverOverwriteTheOldText) {
    auto table = NewTable("T.DBF");
    uint32_t first = 0, second = 0;
    // 510 bytes plus CR LF make 512, exactly one block, so the two end markers spill into the next
    // block.
    const std::string line510(510, 'x');
    ASSERT_TRUE(table->WriteMemo(MemoTextOfLines({line510}), first));
    ASSERT_TRUE(table->WriteMemo(MemoTextOfLines({"kurz"}), second));
    // The new file's lone end marker sits in block 1: whole blocks of the file are never reused.
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(second, 4u);  // 512 bytes of text: the markers start block 3
    // The file has five blocks: the header, block 1 with the lone marker, block 2 with the first
    // text, block 3 with its markers and zero padding, and block 4 with the second text. The
    // header names block 5 as next free.
    const std::string memo = FileBytes(Path("T.DBT"));
    ASSERT_EQ(memo.size(), 5u * 512);
    EXPECT_EQ(GetUint32(memo, 0), 5u);
    EXPECT_EQ(memo.substr(1024 + 510, 2), "\r\n");
    EXPECT_EQ(memo.substr(1536, 3), std::string("\x1A\x1A\0", 3));
    EXPECT_EQ(memo.substr(2048, 8), "kurz\r\n\x1A\x1A");

    MemoText text;
    // The pointer is read as the blank-padded text of a 10-wide memo field. The read spans blocks
    // 2 and 3 because the markers spill into the second block.
    ASSERT_TRUE(table->ReadMemo("         2", text));
    EXPECT_EQ(text.bytes, line510 + "\r\n");
    EXPECT_EQ(text.blocksRead, 2);
    EXPECT_EQ(text.endPosition, 1);
    table.reset();

    // Another writer's memo file that ends mid-block and whose header points into it.
    std::string foreign = MemoHeaderBlock(1) + "alt\x1A";
    // The foreign file stops mid-block right after "alt" and its marker, and its header names
    // block 1 as next free.
    WriteBytes(Path("T.DBT"), foreign);
    table = DatabaseTable::Open(Path("T.DBF"));
    ASSERT_TRUE(table && table->BeginWriting());
    // The new memo still goes to block 2, so block 1 and its "alt" are kept. A single end marker
    // is enough for "alt" to read back.
    ASSERT_TRUE(table->WriteMemo("neu", first));
    EXPECT_EQ(first, 2u);
    ASSERT_TRUE(table->ReadMemo("1", text));
    EXPECT_EQ(text.bytes, "alt");
}

TEST_F(DbEngine, IndexKeepsEqualKeysInWritingOrderAndNumbersByValue) {
    auto table = NewTable("T.DBF");
    // The records are B 10, A -2, B 1.5, A 3 and B -2, in that order.
    for (auto [name, amount] : {std::pair{"B", "10"}, {"A", "-2"}, {"B", "1.5"}, {"A", "3"}, {"B", "-2"}}) {
        Append(*table, name, amount);
    }
    ASSERT_TRUE(table->CreateIndex(Path("N.NDX"), "NAME"));
    EXPECT_EQ(InIndexOrder(*table), (std::vector<std::string>{"A/2", "A/4", "B/1", "B/3", "B/5"}));
    // The blanks around the expression are ignored. AMOUNT sorts by value, and the two -2 entries
    // keep record order, giving records 2, 5, 3, 4, 1.
    ASSERT_TRUE(table->CreateIndex(Path("M.NDX"), " AMOUNT "));
    std::vector<int32_t> records;
    for (bool more = table->Move(TableMove::Top); more; more = table->Move(TableMove::Next)) {
        records.push_back(table->CurrentRecord());
    }
    EXPECT_EQ(records, (std::vector<int32_t>{2, 5, 3, 4, 1}));
    const std::string header = FileBytes(Path("M.NDX")).substr(0, 26);
    // A numeric key takes 8 bytes, the double that DbKeys below checks. The expression is stored
    // from offset 24 without its blanks.
    EXPECT_EQ(GetUint16(header, 12), 8);
    EXPECT_EQ(GetUint16(header, 16), 1);
    EXPECT_EQ(header.substr(24, 2), "AM");

    // Find searches the master index, which is now AMOUNT, so "1.5" finds record 3. A miss returns
    // 0, and after the misses the error number is 608.
    EXPECT_EQ(table->Find("1.5", false), 3);
    EXPECT_EQ(table->Find("7", false), 0);
    EXPECT_EQ(table->Find("x", false), 0);
    EXPECT_EQ(gDatabaseError.number, 608);

    ClearDatabaseError();
    // An unknown field in the expression fails with 611 and names the field in parentheses.
    // Afterwards the table has no master index at all.
    EXPECT_FALSE(table->CreateIndex(Path("X.NDX"), "NAME+NIX"));
    EXPECT_EQ(gDatabaseError.number, 611);
    EXPECT_EQ(gDatabaseError.detail, ": NAME+NIX (NIX)");
    EXPECT_FALSE(table->HasMasterIndex());
}

// Walks the tree and checks what a reader relies on: every inner key is the greatest key of
// its subtree, and the leaves in order hold exactly the expected entries.
void CheckTree(IndexFile& index, const std::string& file, std::vector<std::pair<std::string, uint32_t>>& leaves) {
    const std::string bytes = FileBytes(file);
    const IndexHeader& header = index.Header();
    // Returns the greatest key below a block. In a leaf that is the last entry's key, since leaves
    // are in order.
    std::function<std::string(uint32_t, int)> walk = [&](uint32_t block, int depth) -> std::string {
        // A depth of 20 or more means the walk has left the tree's shape.
        EXPECT_LT(depth, 20);
        const IndexNode node = IndexNodeOf(std::string_view(bytes).substr(block * 512, 512), header);
        EXPECT_LE(node.entries.size(), header.keysPerBlock);
        std::string greatest;
        for (size_t i = 0; i < node.entries.size(); ++i) {
            const IndexEntry& entry = node.entries[i];
            if (node.leaf) {
                leaves.emplace_back(entry.key, entry.record);
                greatest = entry.key;
                continue;
            }
            greatest = walk(entry.child, depth + 1);
            // Only the first KeyedEntries() entries of an inner block are compared. Any entry past
            // them links a child without a key to check.
            if (i < node.KeyedEntries()) {
                EXPECT_EQ(entry.key, greatest) << "block " << block << " entry " << i;
            }
        }
        return greatest;
    };
    // The root's block number is the first word of the file, and block n starts at byte n * 512.
    walk(GetUint32(bytes, 0), 0);
}

TEST_F(DbEngine, IndexStaysOrderedThroughSplitsChangesAndRemovals) {
    auto table = NewTable("T.DBF", false);
    ASSERT_TRUE(table->CreateIndex(Path("N.NDX"), "NAME"));
    // Keys of 10 bytes: 25 a block, so 400 records make a tree of three levels.
    std::map<std::pair<std::string, int32_t>, int> expected;
    std::vector<std::string> names;
    // The names K0 to K96 come from i * 7919 % 97. Since 7919 % 97 = 62 and 97 is prime, the names
    // cycle through all 97 values, so each appears four or five times.
    for (int i = 0; i < 400; ++i) {
        const std::string name = std::string("K").append(std::to_string((i * 7919) % 97));
        names.push_back(name);
        Append(*table, name, "0");
    }
    // Change every third record's key, delete-style removal by moving keys to the end.
    for (int record = 3; record <= 400; record += 3) {
        ASSERT_TRUE(table->GoTo(record));
        std::string bytes;
        table->ReadField("NAME", bytes);
        // Odd record numbers get "ZZ", which moves their key to the end. Even ones get "A" plus
        // the record number, so record 6 becomes "A6".
        names[size_t(record - 1)] = record % 2 ? "ZZ" : std::string("A").append(std::to_string(record));
        table->StoreIntoLastField(names[size_t(record - 1)]);
        ASSERT_TRUE(table->WriteRecord(record)) << gDatabaseError.detail;
    }
    // The table is closed before the index file is opened on its own and read from disk.
    table->Close();

    IndexFile index;
    ASSERT_TRUE(index.Open(Path("N.NDX"), false));
    std::vector<std::pair<std::string, uint32_t>> leaves;
    CheckTree(index, Path("N.NDX"), leaves);
    std::vector<std::pair<std::string, uint32_t>> sorted;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string key = names[i];
        // Index keys are the field padded with blanks to its 10 bytes, so the expectations are
        // padded the same way.
        key.resize(10, ' ');
        sorted.emplace_back(key, uint32_t(i + 1));
    }
    // stable_sort keeps equal keys in record order.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Equal keys: unchanged ones in record order, changed ones in the order they were rewritten,
    // which here is record order as well.
    EXPECT_EQ(leaves, sorted);
    EXPECT_GT(GetUint32(FileBytes(Path("N.NDX")), 4), 17u);
}

TEST_F(DbEngine, RemovingEveryEntryLeavesAnEmptyButUsableIndex) {
    IndexFile index;
    ASSERT_TRUE(index.Create(Path("E.NDX"), "K", 4, false));
    std::vector<std::string> keys;
    // 37 and 300 share no factor, so i * 37 % 300 runs through all 300 values once. The keys 1000
    // to 1299 are therefore distinct and are inserted in a scattered order.
    for (int i = 0; i < 300; ++i) keys.push_back(index.FullKey(std::to_string(1000 + (i * 37) % 300)));
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(index.Insert(keys[i], uint32_t(i + 1)));
    // Remove from both ends and the middle so that leaves empty and last keys change.
    for (size_t i = 0; i < keys.size(); i += 2) ASSERT_TRUE(index.Remove(keys[i], uint32_t(i + 1)));
    ASSERT_TRUE(index.Flush());
    std::vector<std::pair<std::string, uint32_t>> leaves;
    CheckTree(index, Path("E.NDX"), leaves);
    EXPECT_EQ(leaves.size(), 150u);
    EXPECT_TRUE(std::is_sorted(leaves.begin(), leaves.end()));
    // Removing the rest empties the index, and First then finds nothing. A new insert still works
    // and becomes the only entry.
    for (size_t i = 1; i < keys.size(); i += 2) ASSERT_TRUE(index.Remove(keys[i], uint32_t(i + 1)));
    ASSERT_TRUE(index.Flush());
    EXPECT_FALSE(index.First());
    ASSERT_TRUE(index.Insert(index.FullKey("X"), 7));
    ASSERT_TRUE(index.First());
    EXPECT_EQ(index.CurrentRecord(), 7u);
    EXPECT_FALSE(index.Next());
}

TEST_F(DbEngine, PackOfOnlyDeletedRecordsLeavesHeaderAndEndMarker) {
    auto table = NewTable("T.DBF", false);
    for (const char* name : {"A", "B"}) Append(*table, name, "1");
    for (int record : {1, 2}) {
        ASSERT_TRUE(table->GoTo(record));
        ASSERT_TRUE(table->MarkDeleted(true));
    }
    ASSERT_TRUE(table->Pack()) << gDatabaseError.detail;
    EXPECT_EQ(table->RecordCount(), 0);
    table.reset();
    const std::string bytes = FileBytes(Path("T.DBF"));
    // With two fields the header is 32 + 2 * 32 + 1 = 97 bytes, and only the end marker follows.
    EXPECT_EQ(bytes.size(), size_t(32 * 2 + 33 + 1));
    EXPECT_EQ(GetUint32(bytes, 4), 0u);
    EXPECT_EQ(bytes.back(), '\x1A');
}

// Three records with memos, the second deleted: what a reader finds, as one text.
std::string TableContents(const std::string& path) {
    ClearDatabaseError();
    auto table = DatabaseTable::Open(path);
    // Each failure returns its own text. That text differs from any expected contents and shows up
    // in the failure message.
    if (!table) return "unreadable: " + gDatabaseError.detail;
    std::ostringstream out;
    for (int32_t record = 1; record <= table->RecordCount(); ++record) {
        if (!table->GoTo(record)) return "record unreadable";
        std::string name, note;
        table->ReadField("NAME", name);
        table->ReadField("NOTE", note);
        MemoText text;
        if (!table->ReadMemo(note, text)) return "memo unreadable";
        // A "*" marks a deleted record, so deletion is part of the compared text.
        out << (table->Deleted() ? "*" : "") << TrimBlanks(name) << "=" << text.bytes << ";";
    }
    return out.str();
}

class DbEngineFaults : public DbEngine {
protected:
    // Each memo is written first, and its block number is stored into NOTE before Append fills
    // NAME and AMOUNT and writes the record. Record 2 is then deleted and an index on NAME is
    // created.
    void FillThree() {
        auto table = NewTable("T.DBF");
        for (const char* name : {"A", "B", "C"}) {
            uint32_t block = 0;
            ASSERT_TRUE(table->WriteMemo(std::string(700, name[0]) + " von " + name, block));
            std::string bytes;
            table->ReadField("NOTE", bytes);
            table->StoreIntoLastField(std::to_string(block));
            Append(*table, name, "1");
        }
        ASSERT_TRUE(table->GoTo(2));
        ASSERT_TRUE(table->MarkDeleted(true));
        ASSERT_TRUE(table->CreateIndex(Path("N.NDX"), "NAME"));
    }
    void SaveOriginals() {
        // Only the table and memo files are saved and restored; N.NDX is left as it is between
        // runs.
        table_ = FileBytes(Path("T.DBF"));
        memo_ = FileBytes(Path("T.DBT"));
    }
    void RestoreOriginals() {
        WriteBytes(Path("T.DBF"), table_);
        WriteBytes(Path("T.DBT"), memo_);
    }
    std::string table_, memo_;
};

TEST_F(DbEngineFaults, PackFailingAtAnyWriteLeavesTheOldFilesOrTheNewOnes) {
    FillThree();
    SaveOriginals();
    const std::string before = TableContents(Path("T.DBF"));
    ASSERT_EQ(before, std::string("A=") + std::string(700, 'A') + " von A;*B=" + std::string(700, 'B') +
                          " von B;C=" + std::string(700, 'C') + " von C;");
    const std::string after = std::string("A=") + std::string(700, 'A') + " von A;C=" + std::string(700, 'C') + " von C;";

    auto table = DatabaseTable::Open(Path("T.DBF"));
    ASSERT_TRUE(table && table->BeginWriting());
    // A clean pack first counts its writes in writesSoFar. The loop below then arms a fault for
    // each count from 1 to that number in turn.
    gDatabaseFileFaults = {};
    ASSERT_TRUE(table->Pack());
    const int32_t writes = gDatabaseFileFaults.writesSoFar;
    table.reset();
    ASSERT_EQ(TableContents(Path("T.DBF")), after);
    ASSERT_GT(writes, 5);

    for (int32_t failing = 1; failing <= writes; ++failing) {
        RestoreOriginals();
        table = DatabaseTable::Open(Path("T.DBF"));
        ASSERT_TRUE(table && table->BeginWriting());
        // Each pass starts from the saved files. The fault is cleared right after Pack, so the
        // reopen and the reads below run without it.
        gDatabaseFileFaults = {failing, 0};
        const bool packed = table->Pack();
        gDatabaseFileFaults = {};
        if (!packed) {
            EXPECT_NE(gDatabaseError.number, 0) << "write " << failing;
        }
        table.reset();
        const std::string contents = TableContents(Path("T.DBF"));
        // Whichever write fails, a reader sees either all three records with B deleted or only A
        // and C.
        EXPECT_TRUE(contents == before || contents == after) << "write " << failing << ": " << contents;
        // No temporary file is left beside the table.
        WIN32_FIND_DATAA found;
        // Temporary files start with TDP, and none may remain after a pack, whether it failed or
        // finished.
        HANDLE search = FindFirstFileA(Path("TDP*").c_str(), &found);
        // found is filled only when the search succeeds, and the message is built only then.
        EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "write " << failing << " left " << found.cFileName;
        if (search != INVALID_HANDLE_VALUE) FindClose(search);
    }
}

TEST_F(DbEngineFaults, MemoWriteFailingAtAnyWriteKeepsTheOldTextOrTheNew) {
    FillThree();
    SaveOriginals();
    const std::string oldText = std::string(700, 'A') + " von A";
    // Only the first three writes of the memo write are faulted.
    for (int32_t failing = 1; failing <= 3; ++failing) {
        RestoreOriginals();
        auto table = DatabaseTable::Open(Path("T.DBF"));
        ASSERT_TRUE(table && table->BeginWriting());
        ASSERT_TRUE(table->GoTo(1));
        gDatabaseFileFaults = {failing, 0};
        uint32_t block = 0;
        // The record points at the new memo only when WriteMemo succeeded. After a failure, the
        // old pointer and text must remain.
        if (table->WriteMemo(std::string(1500, 'n'), block)) {
            std::string bytes;
            table->ReadField("NOTE", bytes);
            table->StoreIntoLastField(std::to_string(block));
            table->WriteRecord(1);
        }
        gDatabaseFileFaults = {};
        table.reset();
        const std::string contents = TableContents(Path("T.DBF"));
        const std::string first = contents.substr(0, contents.find(';'));
        EXPECT_TRUE(first == "A=" + oldText || first == "A=" + std::string(1500, 'n')) << "write " << failing;
        // The new memo must not overwrite the blocks of record C's memo.
        EXPECT_NE(contents.find("C=" + std::string(700, 'C')), std::string::npos) << "write " << failing;
    }
}

TEST(DbErrorMapping, MapsEngineNumbersToMessagesWithTheirDetail) {
    const struct {
        int32_t engine;
        const char* text;
        int32_t number;
        const char* detail;
    } cases[] = {
        {0, "", 0, ""},
        {2, "X.DBF (Reset)", 601, ": X.DBF (Reset)"},
        {800, "DEF.TXT", 601, ": DEF.TXT"},
        {100, "Ndx_Get", 608, ": Ndx_Get"},
        {501, "", 608, "!"},
        {601, "A+B (B)", 611, ": A+B (B)"},
        {605, "9", 615, ": 9"},
        {803, "N", 604, ": N"},
        {901, "I.NDX", 605, ": I.NDX"},
        {157, "Keine dBase III-Datei", 600, "157 : Keine dBase III-Datei"},
        {5, "", 600, "5 !"},
    };
    // The detail is ": " followed by the text, or "!" when the text is empty. Engine numbers 157
    // and 5 both give 600 and keep the engine number at the front of the detail. Engine number 0
    // gives no error.
    for (const auto& c : cases) {
        const MappedDatabaseError mapped = MapEngineError(c.engine, c.text);
        EXPECT_EQ(mapped.number, c.number) << c.engine;
        EXPECT_EQ(mapped.detail, c.detail) << c.engine;
    }
}

TEST(DbFieldDefinitions, ReadsLinesAndRefusesTheFirstBadOne) {
    const struct {
        const char* text;
        int32_t error;  // mapped number, 0 when accepted
        const char* fields;
    } cases[] = {
        {"name;x;5;0", 0, "NAME C5.0"},
        {" Betrag ; n ; 8 ; 2\r\nam;d;3\nok;l\nlangername12;M;99;9\n", 0, "BETRAG N8.2 AM D8.0 OK L1.0 LANGERNAME M10.0"},
        {"a;c;255", 0, "A C255.0"},
        {"a;c;256", 603, ""},
        {"a;c;0", 603, ""},
        {"a;n;x;0", 603, ""},
        {"a;n;5;6", 604, ""},
        {"a;n;5", 604, ""},
        {"a;c;3\nA;n;2;0", 602, ""},
    };
    // Lines read as "name;type;length;decimals", with blanks trimmed and CR LF or LF between
    // lines. Names are uppercased and cut to 10 characters. D, L and M always take lengths 8, 1
    // and 10 with no decimals. C lengths must be 1 to 255 (603). N needs decimals no greater than
    // its length (604). A repeated name in any case gives 602.
    for (const auto& c : cases) {
        ClearDatabaseError();
        const auto fields = ParseFieldDefinitions(c.text);
        EXPECT_EQ(gDatabaseError.number, c.error) << c.text;
        std::string shown;
        // A refused text gives no fields, so shown stays empty.
        for (const FieldDefinition& f : fields.value_or(std::vector<FieldDefinition>{})) {
            shown += (shown.empty() ? "" : " ") + f.name + " " + f.type + std::to_string(f.length) + "." +
                     std::to_string(f.decimals);
        }
        EXPECT_EQ(shown, c.fields) << c.text;
    }
}

TEST(DbKeys, NumericKeysAreTheNearestDoubleOfTheDecimalText) {
    // Leading blanks, signs, a bare leading point and exponents are accepted. The result is the
    // double nearest the text, so 0.30000000000000004 compares exactly.
    EXPECT_EQ(DecimalTextValue("  -2"), -2.0);
    EXPECT_EQ(DecimalTextValue("1.5E3"), 1500.0);
    EXPECT_EQ(DecimalTextValue("+.1"), 0.1);
    EXPECT_EQ(DecimalTextValue("20080101"), 20080101.0);
    EXPECT_EQ(DecimalTextValue("0.30000000000000004"), 0.30000000000000004);
    // Refused: empty or blank text, a second point, trailing letters, a lone sign, hexadecimal,
    // and an exponent without digits.
    for (const char* bad : {"", "   ", "1.2.3", "12a", "-", "0x10", "1e"}) EXPECT_FALSE(DecimalTextValue(bad)) << bad;
    // With the numeric flag, keys compare by value, giving -2 < 1.5 < 10.
    EXPECT_LT(CompareKeys(NumericKeyBytes("-2"), NumericKeyBytes("1.5"), true), 0);
    EXPECT_LT(CompareKeys(NumericKeyBytes("1.5"), NumericKeyBytes("10"), true), 0);
    EXPECT_GT(CompareKeys("\xFC", "z", false), 0);  // unsigned bytes
}

}  // namespace
}  // namespace tandel
