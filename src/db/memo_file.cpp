// The memo file of a table: 512-byte blocks, each text at the start of a block, ended by 0x1A.
#include "db/memo_file.h"

#include <algorithm>

#include "db/database_errors.h"
#include "db/little_endian.h"

namespace tandel {

// Two end marks are appended, then NUL pads the text to whole blocks. A 510-byte text fills
// exactly one block; a 511-byte text needs 513 bytes and so takes two.
std::string MemoBlocksOf(std::string_view text) {
    std::string blocks(text);
    blocks.append(2, kMemoEnd);
    const size_t whole = (blocks.size() + kMemoBlockSize - 1) / kMemoBlockSize * kMemoBlockSize;
    blocks.resize(whole, '\0');
    return blocks;
}

// Every line, the last one included, is followed by CR LF.
std::string MemoTextOfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string MemoHeaderBlock(uint32_t nextFree) {
    std::string block(kMemoBlockSize, '\0');
    PutUint32(block, 0, nextFree);
    return block;
}

// Blocks are read from `block` until the first end mark or the end of the file, and the last read
// may be short. endPosition is one past the mark within the final block read. Without a mark, text
// keeps all remaining bytes.
bool MemoFile::Read(uint32_t block, MemoText& text) {
    text = {};
    const int64_t length = file_.Length();
    for (int64_t offset = int64_t(block) * kMemoBlockSize; offset < length; offset += kMemoBlockSize) {
        std::string bytes;
        if (!file_.ReadAt(offset, size_t(std::min<int64_t>(kMemoBlockSize, length - offset)), bytes)) return false;
        ++text.blocksRead;
        const size_t end = bytes.find(kMemoEnd);
        if (end != std::string::npos) {
            text.bytes.append(bytes, 0, end);
            text.endPosition = int32_t(end) + 1;
            return true;
        }
        text.bytes += bytes;
    }
    return true;
}

// The header's number, but never inside the file: files of other writers end mid-block.
uint32_t MemoFile::NextFreeBlock() {
    std::string header;
    uint32_t fromHeader = 1;
    if (file_.Length() >= 4 && file_.ReadAt(0, 4, header)) fromHeader = GetUint32(header, 0);
    const int64_t blocksInFile = (file_.Length() + kMemoBlockSize - 1) / kMemoBlockSize;
    // Example: a header of 5 and a 3000-byte file give 6 blocks, so 6 is used. The 1 keeps block 0
    // for the header.
    return std::max<uint32_t>({fromHeader, uint32_t(blocksInFile), 1u});
}

bool MemoFile::Write(std::string_view text, uint32_t& startBlock) {
    const uint32_t start = NextFreeBlock();
    const std::string blocks = MemoBlocksOf(text);
    // The text is complete on file before block 0 points past it.
    if (!file_.WriteAt(int64_t(start) * kMemoBlockSize, blocks)) return false;
    std::string nextFree(4, '\0');
    PutUint32(nextFree, 0, start + uint32_t(blocks.size() / kMemoBlockSize));
    if (!file_.WriteAt(0, nextFree)) return false;
    startBlock = start;
    return true;
}

// The file is the 512-byte header plus one end mark, 513 bytes. NextFreeBlock then gives max(1,
// 2), which is 2, for the first text.
bool CreateMemoFile(const std::string& name) {
    DatabaseFile file(kMemoReadBuffer);
    return file.CreateNew(name) && file.WriteAt(0, MemoHeaderBlock(1) + kMemoEnd);
}

}  // namespace tandel
