// The 32 index blocks used most recently, most recent first; changed ones are written on flush.
#include "db/index_block_cache.h"

#include <algorithm>
#include <vector>

#include "db/database_errors.h"

namespace tandel {

// Linear search by block number. A hit is spliced to the front so the list stays most recent
// first, and the returned iterator is then the front. A miss returns end. A hit already at the
// front needs no splice.
std::list<IndexBlockCache::CachedBlock>::iterator IndexBlockCache::Find(uint32_t block) {
    auto found = std::find_if(blocks_.begin(), blocks_.end(), [&](const CachedBlock& b) { return b.number == block; });
    if (found != blocks_.end() && found != blocks_.begin()) blocks_.splice(blocks_.begin(), blocks_, found);
    return found == blocks_.end() ? found : blocks_.begin();
}

// A block's file offset is its number times 512; for example, block 3 starts at byte 1536.
bool IndexBlockCache::WriteBlock(const CachedBlock& block, const char* failureText) {
    if (file_.WriteAt(int64_t(block.number) * kIndexBlockSize, block.bytes)) return true;
    // The system's reason stays when one was recorded; else the cache's own words.
    if (!DatabaseErrorPending()) SetEngineError(100, failureText);
    return false;
}

// With 32 blocks held, the last one, used least recently, is dropped, and it is written first only
// if it was changed. It leaves the list even when that write fails, and the result then reports
// the failure.
bool IndexBlockCache::MakeRoom() {
    if (blocks_.size() < kCachedIndexBlocks) return true;
    const CachedBlock& last = blocks_.back();
    const bool written = !last.changed || WriteBlock(last, "Ndx_Get/Put");
    blocks_.pop_back();
    return written;
}

// The pointer refers into a list node, which a later splice does not move. It stays valid until
// this block is dropped by MakeRoom or Forget.
const std::string* IndexBlockCache::Get(uint32_t block) {
    auto found = Find(block);
    if (found != blocks_.end()) return &found->bytes;
    if (!MakeRoom()) return nullptr;
    std::string bytes;
    if (!file_.ReadAt(int64_t(block) * kIndexBlockSize, size_t(kIndexBlockSize), bytes)) {
        SetEngineError(100, "Ndx_Get");
        return nullptr;
    }
    blocks_.push_front({block, std::move(bytes), false});
    return &blocks_.front().bytes;
}

// A miss does not read the old contents first, because the caller's bytes replace the whole block.
// The block enters the cache already marked changed.
bool IndexBlockCache::Put(uint32_t block, std::string bytes) {
    auto found = Find(block);
    if (found != blocks_.end()) {
        found->bytes = std::move(bytes);
        found->changed = true;
        return true;
    }
    if (!MakeRoom()) return false;
    blocks_.push_front({block, std::move(bytes), true});
    return true;
}

bool IndexBlockCache::Flush() {
    std::vector<CachedBlock*> changed;
    for (CachedBlock& block : blocks_) {
        if (block.changed) changed.push_back(&block);
    }
    // Sorting puts the writes in ascending file order. A block whose write fails stays marked
    // changed, so a later Flush tries it again.
    std::sort(changed.begin(), changed.end(), [](auto* a, auto* b) { return a->number < b->number; });
    bool allWritten = true;
    for (CachedBlock* block : changed) {
        if (WriteBlock(*block, "Ndx_Put")) {
            block->changed = false;
        } else {
            allWritten = false;
        }
    }
    return allWritten;
}

}  // namespace tandel
