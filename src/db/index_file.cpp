// A single-key index file: header, B-tree nodes of 512 bytes, search, insert, removal and moves.
#include "db/index_file.h"

#include <algorithm>

#include "db/database_errors.h"
#include "db/index_keys.h"
#include "db/little_endian.h"
#include "expr/name_case.h"

namespace tandel {

namespace {

// The first 4 bytes of a node block hold its count of keyed entries, so entries start after them.
constexpr size_t kEntriesStart = 4;
// The key expression is stored in the header block from byte 24, up to kLongestKeyExpression
// bytes, zero padded.
constexpr size_t kExpressionStart = 24;
// Open rejects a header whose keysPerBlock entries would need more than these bytes.
constexpr size_t kNodeRoom = 504;

}  // namespace

// entrySize is the child and record numbers (8 bytes) plus the key, rounded up to a multiple of 4.
// For a key length of 10 this is (18+3)/4*4 = 20, giving 504/20 = 25 keys per block. A numeric key
// gives 16 bytes and 31 keys.
IndexHeader NewIndexHeader(std::string_view expression, uint16_t keyLength, bool numeric) {
    IndexHeader header;
    header.keyLength = numeric ? uint16_t(kNumericKeyLength) : keyLength;
    header.keyType = numeric ? 1 : 0;
    header.entrySize = uint16_t((header.keyLength + 8 + 3) / 4 * 4);
    header.keysPerBlock = uint16_t(kNodeRoom / header.entrySize);
    header.expression = TrimBlanks(expression).substr(0, kLongestKeyExpression);
    return header;
}

// Layout: root at byte 0, next free block at 4, bytes 8 to 11 stay zero, key length at 12, keys
// per block at 14, key type at 16, entry size at 18.
std::string IndexHeaderBlock(const IndexHeader& header) {
    std::string block(kIndexBlockSize, '\0');
    PutUint32(block, 0, header.root);
    PutUint32(block, 4, header.nextFree);
    PutUint16(block, 12, header.keyLength);
    PutUint16(block, 14, header.keysPerBlock);
    PutUint16(block, 16, header.keyType);
    PutUint16(block, 18, header.entrySize);
    block.replace(kExpressionStart, header.expression.size(), header.expression);
    return block;
}

std::string IndexNodeBlock(const IndexNode& node, const IndexHeader& header) {
    std::string block(kIndexBlockSize, '\0');
    PutUint32(block, 0, uint32_t(node.KeyedEntries()));
    for (size_t i = 0; i < node.entries.size(); ++i) {
        const IndexEntry& entry = node.entries[i];
        const size_t at = kEntriesStart + i * header.entrySize;
        PutUint32(block, at, entry.child);
        if (i == node.KeyedEntries()) continue;  // the rightmost subtree's entry has its child only
        PutUint32(block, at + 4, entry.record);
        block.replace(at + 8, header.keyLength, entry.key);
    }
    return block;
}

// The count uses only its low 16 bits and is clamped to the entries that fit. A node counts as a
// leaf when its first child number is 0, so an all-zero block reads as an empty leaf. An inner
// node holds one more entry than its count.
IndexNode IndexNodeOf(std::string_view block, const IndexHeader& header) {
    IndexNode node;
    const size_t room = (kIndexBlockSize - kEntriesStart) / header.entrySize;
    const size_t keyed = std::min<size_t>(GetUint32(block, 0) & 0xFFFF, room);
    node.leaf = GetUint32(block, kEntriesStart) == 0;
    const size_t stored = node.leaf ? keyed : std::min(keyed + 1, room);
    for (size_t i = 0; i < stored; ++i) {
        const size_t at = kEntriesStart + i * header.entrySize;
        IndexEntry entry{GetUint32(block, at), GetUint32(block, at + 4), {}};
        if (i < keyed) entry.key.assign(block.substr(at + 8, header.keyLength));
        node.entries.push_back(std::move(entry));
    }
    if (!node.leaf && node.entries.size() == keyed) node.entries.pop_back();  // no room for the last child
    return node;
}

// Close runs first, so a failed open leaves nothing of a previous file behind.
bool IndexFile::Open(const std::string& name, bool forWriting) {
    Close();
    std::string bytes;
    if (!file_.OpenExisting(name, forWriting)) return false;
    if (!file_.ReadAt(0, size_t(kIndexBlockSize), bytes)) {
        SetEngineError(901, name);
        return false;
    }
    header_.root = GetUint32(bytes, 0);
    header_.nextFree = GetUint32(bytes, 4);
    header_.keyLength = GetUint16(bytes, 12);
    header_.keysPerBlock = GetUint16(bytes, 14);
    header_.keyType = GetUint16(bytes, 16);
    header_.entrySize = GetUint16(bytes, 18);
    const std::string_view expression(bytes.data() + kExpressionStart, kLongestKeyExpression);
    // The expression ends at its first NUL byte, or after all 100 bytes when there is none.
    header_.expression = TrimBlanks(expression.substr(0, std::min(expression.find('\0'), expression.size())));
    // root < nextFree makes the root a block that has been handed out. The key-type rule means a
    // numeric index always has 8-byte keys.
    const bool sound = header_.keyLength >= 1 && header_.keyLength <= kLongestKey && header_.keyType <= 1 &&
                       (header_.keyType == 0 || header_.keyLength == kNumericKeyLength) &&
                       header_.entrySize >= header_.keyLength + 8 && header_.keysPerBlock >= 2 &&
                       size_t(header_.keysPerBlock) * header_.entrySize <= kNodeRoom && header_.root >= 1 &&
                       header_.root < header_.nextFree;
    if (!sound) {
        SetEngineError(901, name);
        Close();
        return false;
    }
    // An empty index makes First fail without setting an error, so it still opens, with no
    // position.
    return First() || !DatabaseErrorPending();
}

// The header defaults put the root at block 1 and the next free block at 2. Block 1 is written as
// an empty leaf, which is all zeros.
bool IndexFile::Create(const std::string& name, std::string_view expression, uint16_t keyLength, bool numeric) {
    Close();
    header_ = NewIndexHeader(expression, keyLength, numeric);
    return file_.CreateNew(name) && file_.WriteAt(0, IndexHeaderBlock(header_)) &&
           file_.WriteAt(kIndexBlockSize, IndexNodeBlock(IndexNode{}, header_));
}

// Node blocks reach the file before the header that points at them. Only root and nextFree, the
// first 8 header bytes, change after creation, so only they are rewritten.
bool IndexFile::Flush() {
    if (!cache_.Flush()) return false;
    if (!headerChanged_) return true;
    std::string counts(8, '\0');
    PutUint32(counts, 0, header_.root);
    PutUint32(counts, 4, header_.nextFree);
    if (!file_.WriteAt(0, counts)) return false;
    headerChanged_ = false;
    return true;
}

// The cache is forgotten without being flushed, so changes made since the last Flush are lost
// here.
void IndexFile::Close() {
    cache_.Forget();
    file_.Close();
    header_ = {};
    headerChanged_ = false;
    path_.clear();
    currentRecord_ = 0;
    currentKey_.clear();
}

bool IndexFile::ReadNode(uint32_t block, IndexNode& node) {
    // Block 0 is the header and blocks from nextFree on were never handed out, so both mean a
    // damaged tree.
    if (block == 0 || block >= header_.nextFree) {
        SetEngineError(100, "Ndx_Get");
        return false;
    }
    const std::string* bytes = cache_.Get(block);
    if (bytes == nullptr) return false;
    node = IndexNodeOf(*bytes, header_);
    return true;
}

bool IndexFile::WriteNode(uint32_t block, const IndexNode& node) {
    if (cache_.Put(block, IndexNodeBlock(node, header_))) return true;
    if (!DatabaseErrorPending()) SetEngineError(100, "Ndx_Put");
    return false;
}

// Each new block comes from the end. headerChanged_ makes the next Flush record the new nextFree.
uint32_t IndexFile::NewBlock() {
    headerChanged_ = true;
    return header_.nextFree++;
}

// A character key is cut or blank padded to the key length: with length 6, "AB" becomes "AB"
// followed by four blanks. A numeric key becomes the 8 bytes of its double.
std::string IndexFile::FullKey(std::string_view key) const {
    if (Numeric()) return NumericKeyBytes(key);
    std::string full(key.substr(0, header_.keyLength));
    full.resize(header_.keyLength, ' ');
    return full;
}

// A character entry is compared only on the search key's length, which makes this a prefix match:
// entry "SMITHJ" against "SMI" compares "SMI" with "SMI" and gives 0.
int IndexFile::Compare(std::string_view entryKey, std::string_view searchKey) const {
    if (Numeric()) return CompareKeys(entryKey, searchKey, true);
    return CompareKeys(entryKey.substr(0, searchKey.size()), searchKey, false);
}

// The leaf at the end of path_ supplies the record and key for CurrentRecord and CurrentKey.
bool IndexFile::TakeCurrent() {
    IndexNode leaf;
    if (path_.empty() || !ReadNode(path_.back().block, leaf) || path_.back().position >= leaf.entries.size()) {
        return false;
    }
    currentRecord_ = leaf.entries[path_.back().position].record;
    currentKey_ = leaf.entries[path_.back().position].key;
    return true;
}

// Goes down from `block` along first or last entries to a leaf entry.
bool IndexFile::DescendFrom(uint32_t block, bool leftmost) {
    // A damaged file must not send the walk round in circles.
    for (size_t depth = path_.size(); depth < 64; ++depth) {
        IndexNode node;
        if (!ReadNode(block, node) || node.entries.empty()) return false;
        const size_t position = leftmost ? 0 : node.entries.size() - 1;
        path_.push_back({block, position});
        if (node.leaf) return TakeCurrent();
        block = node.entries[position].child;
    }
    SetEngineError(901, Name());
    return false;
}

bool IndexFile::First() {
    // path_ is restored when the walk fails, which keeps the promise that a failed move leaves the
    // position where it was.
    const std::vector<PathStep> before = path_;
    path_.clear();
    if (DescendFrom(header_.root, true)) return true;
    path_ = before;
    return false;
}

bool IndexFile::Last() {
    const std::vector<PathStep> before = path_;
    path_.clear();
    if (DescendFrom(header_.root, false)) return true;
    path_ = before;
    return false;
}

// The walk climbs until some node has an entry to the right of the path. In a leaf that entry is
// taken; in an inner node, whose last entry is the rightmost child, the walk goes down that
// child's leftmost side.
bool IndexFile::Next() {
    const std::vector<PathStep> before = path_;
    while (!path_.empty()) {
        IndexNode node;
        if (!ReadNode(path_.back().block, node)) break;
        if (path_.back().position + 1 < node.entries.size()) {
            ++path_.back().position;
            if (node.leaf) return TakeCurrent();
            if (DescendFrom(node.entries[path_.back().position].child, true)) return true;
            break;
        }
        path_.pop_back();
    }
    path_ = before;
    return false;
}

bool IndexFile::Previous() {
    const std::vector<PathStep> before = path_;
    while (!path_.empty()) {
        IndexNode node;
        if (!ReadNode(path_.back().block, node)) break;
        if (path_.back().position > 0) {
            --path_.back().position;
            if (node.leaf) return TakeCurrent();
            if (DescendFrom(node.entries[path_.back().position].child, false)) return true;
            break;
        }
        path_.pop_back();
    }
    path_ = before;
    return false;
}

// An inner entry's key is the greatest key under its child, as SplitNode sets it. Each level
// therefore takes the first keyed entry not below the search key, or the rightmost child when all
// are below.
bool IndexFile::Search(std::string_view searchKey) {
    path_.clear();
    uint32_t block = header_.root;
    for (size_t depth = 0; depth < 64; ++depth) {
        IndexNode node;
        if (!ReadNode(block, node)) return false;
        if (node.entries.empty()) return false;
        size_t position = 0;
        while (position < node.KeyedEntries() && Compare(node.entries[position].key, searchKey) < 0) ++position;
        // When every key in a leaf is smaller, the position clamps to the last entry. That entry
        // becomes current, and Search returns false.
        position = std::min(position, node.entries.size() - 1);
        path_.push_back({block, position});
        if (node.leaf) return TakeCurrent() && Compare(currentKey_, searchKey) == 0;
        block = node.entries[position].child;
    }
    SetEngineError(901, Name());
    return false;
}

// This walks forward from the first match while the full key stays equal, so `key` should be a
// full key. A prefix key stops the walk at the first mismatch.
bool IndexFile::Locate(std::string_view key, uint32_t record) {
    if (!Search(key)) return false;
    do {
        if (CurrentRecord() == record) return true;
    } while (Next() && CompareKeys(currentKey_, key, Numeric()) == 0);
    return false;
}

// Example with 25 keys per block: a leaf of 26 entries sends 13 to the new block and keeps 13. An
// inner node of 26 entries has 25 keys, so 13 entries go down (12 keyed and 1 rightmost) and 13
// stay. The lower half's last key, whose child is under the split key, moves up as the split key.
bool IndexFile::SplitNode(IndexNode& node, uint32_t block, Split& split) {
    // The lower half moves to a new block, so the parent's entry for this block keeps its key.
    const size_t keyed = node.KeyedEntries();
    const size_t middle = keyed / 2;
    const size_t lowerSize = node.leaf ? middle : middle + 1;
    IndexNode lower{node.leaf, {node.entries.begin(), node.entries.begin() + lowerSize}};
    node.entries.erase(node.entries.begin(), node.entries.begin() + lowerSize);
    split = {true, NewBlock(), lower.entries.back().key};
    return WriteNode(split.newBlock, lower) && WriteNode(block, node);
}

bool IndexFile::InsertInto(uint32_t block, std::string_view key, uint32_t record, Split& split) {
    IndexNode node;
    if (!ReadNode(block, node)) return false;
    size_t position = 0;
    while (position < node.KeyedEntries() && CompareKeys(node.entries[position].key, key, Numeric()) <= 0) ++position;
    if (node.leaf) {
        node.entries.insert(node.entries.begin() + position, IndexEntry{0, record, std::string(key)});
    } else {
        Split below;
        if (!InsertInto(node.entries[position].child, key, record, below)) return false;
        if (!below.happened) return true;
        // The new entry points at the lower half under its greatest key. The entry at `position`
        // still points at the upper half, which kept the old block number.
        node.entries.insert(node.entries.begin() + position, IndexEntry{below.newBlock, 0, below.newKey});
    }
    // An inner block also has room for its rightmost child's entry.
    const size_t stored = node.entries.size();
    if (stored > header_.keysPerBlock) return SplitNode(node, block, split);
    return WriteNode(block, node);
}

// A root split builds a new root with two entries: the lower block under the split key, and the
// old root as the rightmost child. NewBlock marks the header changed, so the new root number is
// saved.
bool IndexFile::Insert(std::string_view key, uint32_t record) {
    Split split;
    if (!InsertInto(header_.root, key, record, split)) return false;
    if (split.happened) {
        IndexNode root{false, {IndexEntry{split.newBlock, 0, split.newKey}, IndexEntry{header_.root, 0, {}}}};
        const uint32_t block = NewBlock();
        if (!WriteNode(block, root)) return false;
        header_.root = block;
    }
    return true;
}

// Nodes that shrink are not merged. A subtree is taken out of its parent only when it has no
// entries left, and Removal carries that fact and any new greatest key up the recursion.
bool IndexFile::RemoveFrom(uint32_t block, std::string_view key, uint32_t record, Removal& removal) {
    IndexNode node;
    if (!ReadNode(block, node)) return false;
    const bool numeric = Numeric();
    size_t position = 0;
    while (position < node.KeyedEntries() && CompareKeys(node.entries[position].key, key, numeric) < 0) ++position;
    if (node.leaf) {
        // Among equal keys, only the entry whose record matches is removed. No match returns true
        // with found still false, which leaves the tree unchanged.
        while (position < node.entries.size() && CompareKeys(node.entries[position].key, key, numeric) == 0 &&
               node.entries[position].record != record) {
            ++position;
        }
        if (position >= node.entries.size() || CompareKeys(node.entries[position].key, key, numeric) != 0) return true;
        const bool wasLast = position + 1 == node.entries.size();
        node.entries.erase(node.entries.begin() + position);
        removal = {true, node.entries.empty(), wasLast && !node.entries.empty(), {}};
        if (removal.maxChanged) removal.newMax = node.entries.back().key;
        return WriteNode(block, node);
    }
    // Equal keys may run on into the following subtrees.
    Removal below;
    // A child that does not hold the record lets the search move right only while this entry's key
    // equals the key. Past that point the record cannot be in any later subtree.
    for (; position < node.entries.size(); ++position) {
        if (!RemoveFrom(node.entries[position].child, key, record, below)) return false;
        if (below.found) break;
        if (position >= node.KeyedEntries() || CompareKeys(node.entries[position].key, key, numeric) != 0) return true;
    }
    if (!below.found) return true;
    removal.found = true;
    const bool rightmost = position == node.KeyedEntries();
    if (below.empty) {
        node.entries.erase(node.entries.begin() + position);
        if (node.entries.empty()) {
            removal.empty = true;
        } else if (rightmost) {
            // The entry before becomes the rightmost child: this subtree's greatest key is now its key.
            removal.maxChanged = true;
            removal.newMax = node.entries.back().key;
        }
    } else if (below.maxChanged) {
        // A changed greatest key in a keyed child replaces that child's separator here. In the
        // rightmost child it changes this node's own greatest key, so it passes up.
        if (rightmost) {
            removal.maxChanged = true;
            removal.newMax = below.newMax;
        } else {
            node.entries[position].key = below.newMax;
        }
    }
    return WriteNode(block, node);
}

bool IndexFile::Remove(std::string_view key, uint32_t record) {
    Removal removal;
    if (!RemoveFrom(header_.root, key, record, removal)) return false;
    // A root without entries is an empty leaf again.
    if (removal.empty) return WriteNode(header_.root, IndexNode{});
    return true;
}

}  // namespace tandel
