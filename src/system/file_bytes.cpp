// Whole-file reads for the few places that take a file in one piece.
#include "system/file_bytes.h"

#include <algorithm>

#include "system/handles.h"

namespace tandel {
namespace {

UniqueFile OpenForReading(const std::string& path) {
    // Sharing read and write lets a file still open for writing elsewhere be read. OPEN_EXISTING
    // makes a missing file fail rather than be created.
    return UniqueFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::vector<uint8_t> ReadUpTo(const UniqueFile& file, size_t count) {
    std::vector<uint8_t> bytes(count);
    size_t filled = 0;
    while (filled < count) {
        DWORD read = 0;
        // Chunks of at most 1 MiB keep each request within ReadFile's DWORD count. An error or a
        // zero-byte read ends the loop, and the vector is cut to what was read.
        const DWORD chunk = DWORD(std::min<size_t>(count - filled, 1 << 20));
        if (!ReadFile(file.Get(), bytes.data() + filled, chunk, &read, nullptr) || read == 0) break;
        filled += read;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileFrom(const std::string& path, uint32_t offset) {
    UniqueFile file = OpenForReading(path);
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) return std::nullopt;
    // An offset at or past the end gives an empty vector, not nothing: a 10-byte file read from
    // offset 10 gives no bytes.
    if (uint64_t(size.QuadPart) <= offset) return std::vector<uint8_t>();
    LARGE_INTEGER start{};
    start.QuadPart = offset;
    if (!SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN)) return std::nullopt;
    return ReadUpTo(file, size_t(size.QuadPart - offset));
}

std::optional<std::vector<uint8_t>> ReadFileHead(const std::string& path, size_t count) {
    UniqueFile file = OpenForReading(path);
    if (!file) return std::nullopt;
    return ReadUpTo(file, count);
}

}  // namespace tandel
