// A single-key index file: header, B-tree nodes of 512 bytes, search, insert, removal and moves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/database_file.h"
#include "db/index_block_cache.h"

namespace tandel {

struct IndexHeader {
    uint32_t root = 1;
    uint32_t nextFree = 2;
    uint16_t keyLength = 0;
    uint16_t keysPerBlock = 0;
    uint16_t keyType = 0;  // 0 character, 1 numeric
    uint16_t entrySize = 0;
    std::string expression;
};

struct IndexEntry {
    uint32_t child = 0;
    uint32_t record = 0;
    std::string key;  // empty for the last entry of an inner block, which has only its child
};

struct IndexNode {
    bool leaf = true;
    std::vector<IndexEntry> entries;  // an inner node's last entry is its rightmost subtree

    size_t KeyedEntries() const { return leaf ? entries.size() : entries.size() - 1; }
};

IndexHeader NewIndexHeader(std::string_view expression, uint16_t keyLength, bool numeric);
std::string IndexHeaderBlock(const IndexHeader& header);
std::string IndexNodeBlock(const IndexNode& node, const IndexHeader& header);
IndexNode IndexNodeOf(std::string_view block, const IndexHeader& header);

class IndexFile {
public:
    IndexFile() : file_(kIndexReadBuffer), cache_(file_) {}
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;

    // Opens and checks the header: one that no index could have is the engine error 901.
    bool Open(const std::string& name, bool forWriting);
    // Writes a new file: the header and an empty root leaf.
    bool Create(const std::string& name, std::string_view expression, uint16_t keyLength, bool numeric);
    // Writes the changed blocks, then the header.
    bool Flush();
    void Close();

    const IndexHeader& Header() const { return header_; }
    const std::string& Name() const { return file_.Name(); }
    bool Numeric() const { return header_.keyType == 1; }

    // Moves; false when there is no entry to go to (the position then stays).
    bool First();
    bool Last();
    bool Next();
    bool Previous();
    uint32_t CurrentRecord() const { return currentRecord_; }
    const std::string& CurrentKey() const { return currentKey_; }

    // Goes to the first entry whose key, compared on the search key's length, is not smaller;
    // true when that entry's key begins with (numeric: equals) the search key.
    bool Search(std::string_view searchKey);
    // Goes to the entry of `record` among those with `key`.
    bool Locate(std::string_view key, uint32_t record);
    // Equal keys keep the order in which they came.
    bool Insert(std::string_view key, uint32_t record);
    bool Remove(std::string_view key, uint32_t record);

    // The key of this index padded or cut to its length.
    std::string FullKey(std::string_view key) const;

private:
    struct PathStep {
        uint32_t block;
        size_t position;
    };
    struct Split {
        bool happened = false;
        uint32_t newBlock = 0;
        std::string newKey;
    };
    struct Removal {
        bool found = false;
        bool empty = false;
        bool maxChanged = false;
        std::string newMax;
    };

    bool ReadNode(uint32_t block, IndexNode& node);
    bool WriteNode(uint32_t block, const IndexNode& node);
    uint32_t NewBlock();
    int Compare(std::string_view entryKey, std::string_view searchKey) const;
    bool DescendFrom(uint32_t block, bool leftmost);
    bool TakeCurrent();
    bool InsertInto(uint32_t block, std::string_view key, uint32_t record, Split& split);
    bool SplitNode(IndexNode& node, uint32_t block, Split& split);
    bool RemoveFrom(uint32_t block, std::string_view key, uint32_t record, Removal& removal);

    DatabaseFile file_;
    IndexBlockCache cache_;
    IndexHeader header_;
    bool headerChanged_ = false;
    std::vector<PathStep> path_;
    uint32_t currentRecord_ = 0;
    std::string currentKey_;
};

}  // namespace tandel
