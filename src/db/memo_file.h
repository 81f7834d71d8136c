// The memo file of a table: 512-byte blocks, each text at the start of a block, ended by 0x1A.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/database_file.h"

namespace tandel {

inline constexpr int64_t kMemoBlockSize = 512;
inline constexpr char kMemoEnd = '\x1A';

struct MemoText {
    std::string bytes;         // up to the first end marker
    int32_t blocksRead = 0;
    int32_t endPosition = 0;   // 1-based position of the end marker in the last block read
};

// A text as stored: the bytes, two end markers (readers that stop at a second one exist),
// zeros up to the end of the last block.
std::string MemoBlocksOf(std::string_view text);
// The lines as one text: each line followed by carriage return and line feed.
std::string MemoTextOfLines(const std::vector<std::string>& lines);
// Block 0 of a new memo file, its next free block being `nextFree`.
std::string MemoHeaderBlock(uint32_t nextFree);

class MemoFile {
public:
    MemoFile() : file_(kMemoReadBuffer) {}

    bool Open(const std::string& name, bool forWriting) { return file_.OpenExisting(name, forWriting); }
    void Close() { file_.Close(); }
    bool IsOpen() const { return file_.IsOpen(); }
    const std::string& Name() const { return file_.Name(); }

    // Reads from `block` until a block holds the end marker, or the file ends.
    bool Read(uint32_t block, MemoText& text);
    // Writes the text at the next free block, never over a text on file, and returns that block.
    bool Write(std::string_view text, uint32_t& startBlock);

private:
    uint32_t NextFreeBlock();

    DatabaseFile file_;
};

// Creates a memo file holding only block 0 (next free block 1) and one end marker.
bool CreateMemoFile(const std::string& name);

}  // namespace tandel
