// The 32 index blocks used most recently, most recent first; changed ones are written on flush.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "db/database_file.h"

namespace tandel {

inline constexpr int64_t kIndexBlockSize = 512;
inline constexpr size_t kCachedIndexBlocks = 32;

class IndexBlockCache {
public:
    explicit IndexBlockCache(DatabaseFile& file) : file_(file) {}

    // The block's 512 bytes; null after a failed read (the database error is then set).
    const std::string* Get(uint32_t block);
    // Stores the block's new bytes; they reach the file by the next Flush, or when dropped.
    bool Put(uint32_t block, std::string bytes);
    // Writes every changed block, in block order.
    bool Flush();
    void Forget() { blocks_.clear(); }

private:
    struct CachedBlock {
        uint32_t number;
        std::string bytes;
        bool changed;
    };

    std::list<CachedBlock>::iterator Find(uint32_t block);
    bool MakeRoom();
    bool WriteBlock(const CachedBlock& block, const char* failureText);

    DatabaseFile& file_;
    std::list<CachedBlock> blocks_;
};

}  // namespace tandel
