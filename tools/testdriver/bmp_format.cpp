// The BMP file format for the driver's pictures.
#include "bmp_format.h"

#include <cstdlib>

namespace tandel::testdriver {
namespace {

// The two headers together make 54 bytes, the offset of the written pixels.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr int kWrittenBitsPerPixel = 24;
// Larger pictures are no test pictures; the bound keeps a broken header from allocating wildly.
constexpr int kLargestSide = 4096;

// The low byte comes first; a pixel's low byte is the one BMP reads as blue.
void PutLittleEndian(std::vector<uint8_t>& bytes, size_t offset, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[offset + size_t(i)] = uint8_t(value >> (8 * i));
}

uint32_t LittleEndianAt(const std::vector<uint8_t>& bytes, size_t offset, int size) {
    uint32_t value = 0;
    // Reading from the highest byte down rebuilds the value PutLittleEndian wrote.
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[offset + size_t(i)];
    return value;
}

// Rows are padded to whole 32-bit words.
size_t RowSize(int width, int bitsPerPixel) { return (size_t(width) * size_t(bitsPerPixel) + 31) / 32 * 4; }

}  // namespace

std::vector<uint8_t> EncodeBmp(const Picture& picture) {
    // Width 3 at 24 bits: 72 bits round up to 96, so each row holds 9 pixel bytes and 3 bytes of
    // padding.
    const size_t rowSize = RowSize(picture.width, kWrittenBitsPerPixel);
    const size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;
    // Zero-filling leaves padding and the unwritten header fields (compression, resolution,
    // palette counts) at 0.
    std::vector<uint8_t> bytes(pixelOffset + rowSize * size_t(picture.height), 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 2, uint32_t(bytes.size()), 4);
    PutLittleEndian(bytes, 10, uint32_t(pixelOffset), 4);
    PutLittleEndian(bytes, 14, kInfoHeaderSize, 4);
    PutLittleEndian(bytes, 18, uint32_t(picture.width), 4);
    PutLittleEndian(bytes, 22, uint32_t(picture.height), 4);  // positive: bottom-up rows
    // BMP requires exactly one colour plane.
    PutLittleEndian(bytes, 26, 1, 2);
    PutLittleEndian(bytes, 28, kWrittenBitsPerPixel, 2);
    PutLittleEndian(bytes, 34, uint32_t(rowSize * size_t(picture.height)), 4);
    for (int y = 0; y < picture.height; ++y) {
        // With a positive height the picture's top row is the last row in the file.
        const size_t row = pixelOffset + rowSize * size_t(picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x)
            PutLittleEndian(bytes, row + size_t(x) * 3, picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)], 3);
    }
    return bytes;
}

std::optional<Picture> DecodeBmp(const std::vector<uint8_t>& bytes) {
    // A file shorter than both headers, or without "BM", is rejected before any field is read.
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    // The offset is taken from the header rather than assumed to be 54, so files with longer
    // headers or gaps still decode.
    const size_t pixelOffset = LittleEndianAt(bytes, 10, 4);
    const int width = int32_t(LittleEndianAt(bytes, 18, 4));
    // A negative height means the rows are stored top-down.
    const int signedHeight = int32_t(LittleEndianAt(bytes, 22, 4));
    const int bitsPerPixel = int(LittleEndianAt(bytes, 28, 2));
    const uint32_t compression = LittleEndianAt(bytes, 30, 4);
    const int height = std::abs(signedHeight);
    // Compression must be 0, and width and height must lie within kLargestSide.
    if (width <= 0 || width > kLargestSide || height == 0 || height > kLargestSide || compression != 0 ||
        (bitsPerPixel != 24 && bitsPerPixel != 32))
        return std::nullopt;
    const size_t rowSize = RowSize(width, bitsPerPixel);
    // The rows the header describes must fit inside the file before any pixel is read.
    if (pixelOffset + rowSize * size_t(height) > bytes.size()) return std::nullopt;
    Picture picture{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
    for (int y = 0; y < height; ++y) {
        // Bottom-up files read picture row y from file row height-1-y, top-down files from row y.
        const size_t row = pixelOffset + rowSize * size_t(signedHeight > 0 ? height - 1 - y : y);
        for (int x = 0; x < width; ++x)
            picture.pixels[size_t(y) * size_t(width) + size_t(x)] =
                LittleEndianAt(bytes, row + size_t(x) * size_t(bitsPerPixel / 8), 3);
    }
    // Only three bytes are read per pixel, so the fourth byte of a 32-bit pixel is skipped.
    return picture;
}

}  // namespace tandel::testdriver
