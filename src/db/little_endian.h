// Little-endian integers inside the byte strings of table, memo and index files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tandel {

// The byte at `at` is the least significant: bytes 01 02 00 00 give 0x0201, which is 513. There is
// no bounds check, so bytes must reach at+4.
inline uint32_t GetUint32(std::string_view bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

inline uint16_t GetUint16(std::string_view bytes, size_t at) {
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

inline void PutUint32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
}

inline void PutUint16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = char(value);
    bytes[at + 1] = char(value >> 8);
}

}  // namespace tandel
