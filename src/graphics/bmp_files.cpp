// BMP files: the reader checks every offset and count of the headers against the file before
// GDI sees them; the writer keeps the runtime's 58-byte layout.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "graphics/picture_files.h"
#include "graphics/picture_state.h"
#include "system/file_bytes.h"
#include "system/file_replacement.h"

namespace tandel {
namespace {

constexpr uint16_t kBmpSignature = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = sizeof(BITMAPFILEHEADER);
// The info header and its longer V4 and V5 forms (with colour masks and colour spaces).
constexpr uint32_t kInfoHeaderSizes[] = {sizeof(BITMAPINFOHEADER), sizeof(BITMAPV4HEADER), sizeof(BITMAPV5HEADER)};
// This caps colour-table entries when reading and sizes the writer's colour-table buffer.
constexpr uint32_t kLargestPalette = 256;
constexpr uint32_t kBitfieldMasksSize = 3 * sizeof(DWORD);
// Four bytes between the colour table and the pixels: readers go by bfOffBits.
constexpr uint32_t kWrittenGap = 4;
// 14 + 40 + 4 = 58 bytes precede the colour table, so the written bfOffBits is the table size plus
// 58.
constexpr uint32_t kWrittenHeadersSize = kFileHeaderSize + sizeof(BITMAPINFOHEADER) + kWrittenGap;

// The caller must make sure that offset plus sizeof(T) lies inside `bytes`.
template <class T>
T ReadAt(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// These are the 40-, 108- and 124-byte header forms.
bool KnownInfoHeaderSize(uint32_t size) {
    for (uint32_t known : kInfoHeaderSizes)
        if (size == known) return true;
    return false;
}

// The bytes of the colour table after the info header, or nothing when the count is impossible.
std::optional<uint64_t> ColourTableSize(const BITMAPINFOHEADER& header) {
    const uint32_t bits = header.biBitCount;
    if (bits <= 8) {
        // For example, 4 bits with biClrUsed 0 gives 16 entries, which is 64 bytes; biClrUsed 20
        // exceeds 16 and is refused.
        const uint32_t most = 1u << bits;
        const uint32_t used = header.biClrUsed ? header.biClrUsed : most;
        if (used > most || used > kLargestPalette) return std::nullopt;
        return uint64_t(used) * sizeof(RGBQUAD);
    }
    // Masks follow a plain info header; the longer headers hold them.
    const uint64_t masks = header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER) ? kBitfieldMasksSize : 0;
    // Above 8 bits a palette is optional, but it is still capped at 256 entries.
    if (header.biClrUsed > kLargestPalette) return std::nullopt;
    return masks + uint64_t(header.biClrUsed) * sizeof(RGBQUAD);
}

bool SupportedDepth(const BITMAPINFOHEADER& header) {
    switch (header.biCompression) {
        case BI_RGB: return header.biBitCount == 1 || header.biBitCount == 4 || header.biBitCount == 8 ||
                            header.biBitCount == 16 || header.biBitCount == 24 || header.biBitCount == 32;
        case BI_RLE8: return header.biBitCount == 8;
        case BI_RLE4: return header.biBitCount == 4;
        case BI_BITFIELDS: return header.biBitCount == 16 || header.biBitCount == 32;
        default: return false;
    }
}

// The pixel bytes the header promises, which must all be in the file.
uint64_t PixelBytesNeeded(const BITMAPINFOHEADER& header) {
    // Compressed data has no computable size, so biSizeImage is trusted; when it is 0, only two
    // bytes are required.
    if (header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4) return header.biSizeImage ? header.biSizeImage : 2;
    // Rows are padded to 4 bytes. For example, 24 bits × 10 pixels = 240 bits, (240 + 31) / 32 =
    // 8, × 4 = 32 bytes. The absolute height covers top-down images, whose height is negative.
    const uint64_t row = (uint64_t(header.biBitCount) * uint64_t(header.biWidth) + 31) / 32 * 4;
    return row * uint64_t(std::abs(int64_t(header.biHeight)));
}

bool HeadersFitFile(const std::vector<uint8_t>& file, const BITMAPFILEHEADER& fileHeader, const BITMAPINFOHEADER& header) {
    if (!KnownInfoHeaderSize(header.biSize) || header.biPlanes != 1 || !SupportedDepth(header)) return false;
    if (!PictureSizeAllowed(header.biWidth, std::abs(int64_t(header.biHeight)))) return false;
    const std::optional<uint64_t> table = ColourTableSize(header);
    if (!table) return false;
    const uint64_t tableEnd = kFileHeaderSize + header.biSize + *table;
    // bfOffBits is checked against the file size before the subtraction, so the remaining length
    // cannot wrap.
    return fileHeader.bfOffBits >= tableEnd && fileHeader.bfOffBits <= file.size() &&
           PixelBytesNeeded(header) <= file.size() - fileHeader.bfOffBits;
}

}  // namespace

LoadedPicture ReadBmpFile(const std::string& path) {
    LoadedPicture picture;
    const std::optional<std::vector<uint8_t>> file = ReadFileFrom(path, 0);
    // Both fixed headers must be present before either is read.
    if (!file || file->size() < kFileHeaderSize + sizeof(BITMAPINFOHEADER)) return picture;
    const auto fileHeader = ReadAt<BITMAPFILEHEADER>(*file, 0);
    const auto header = ReadAt<BITMAPINFOHEADER>(*file, kFileHeaderSize);
    // The declared header size must fit the file; a V5 header needs 14 + 124 bytes.
    if (fileHeader.bfType != kBmpSignature || file->size() < kFileHeaderSize + header.biSize) return picture;
    if (!HeadersFitFile(*file, fileHeader, header)) return picture;
    // `info` points into the file bytes, so GDI reads the colour table or masks right after
    // whichever header form is present.
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file->data() + kFileHeaderSize);
    const DisplayDC display;
    // A failure here leaves the bitmap null, which the caller reports.
    picture.bitmap.Reset(CreateDIBitmap(display.Get(), &info->bmiHeader, CBM_INIT, file->data() + fileHeader.bfOffBits,
                                        info, DIB_RGB_COLORS));
    picture.bitsPerPixel = header.biBitCount;
    return picture;
}

bool WriteBmpFile(const std::string& path, HBITMAP bitmap) {
    BITMAP described{};
    // A handle that is not a bitmap fails here and nothing is written.
    if (!GetObjectA(bitmap, sizeof described, &described)) return false;
    if (!PictureSizeAllowed(described.bmWidth, described.bmHeight)) return false;
    int32_t bits = described.bmPlanes * described.bmBitsPixel;
    // Every depth above 8 is written as 24 bits; a 32-bit screen bitmap, for example, becomes
    // 24-bit.
    if (bits > 8) bits = 24;
    // For example, 8 bits gives 256 × 4 = 1024 bytes of table, and 1 bit gives 8.
    const uint32_t tableSize = bits <= 8 ? (1u << bits) * sizeof(RGBQUAD) : 0;
    const uint32_t rowSize = (uint32_t(bits) * uint32_t(described.bmWidth) + 31) / 32 * 4;
    const uint32_t imageSize = rowSize * uint32_t(described.bmHeight);

    // The bits first: nothing is written when they cannot be had.
    std::vector<uint8_t> infoBytes(sizeof(BITMAPINFOHEADER) + kLargestPalette * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
    // GetDIBits takes the requested format from this header and fills the colour table behind it
    // for depths up to 8.
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), described.bmWidth, described.bmHeight, 1, WORD(bits), BI_RGB, imageSize, 0, 0, 0, 0};
    std::string pixels(imageSize, '\0');
    {
        const DisplayDC display;
        // The call returns the scan lines copied; anything short of the full height aborts before
        // any file is touched.
        if (GetDIBits(display.Get(), bitmap, 0, UINT(described.bmHeight), pixels.data(), info, DIB_RGB_COLORS) != described.bmHeight)
            return false;
    }
    // The header is restored to the values written before the call, whatever GetDIBits left in it;
    // the colour table it filled stays.
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), described.bmWidth, described.bmHeight, 1, WORD(bits), BI_RGB, imageSize, 0, 0, 0, 0};

    // bfSize adds the pixels, table and 58 header bytes. bfOffBits for 8 bits is 1024 + 58 = 1082.
    const BITMAPFILEHEADER fileHeader{kBmpSignature, imageSize + tableSize + kWrittenHeadersSize, 0, 0, tableSize + kWrittenHeadersSize};
    std::string file(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
    // Only the used part of the colour table is copied, not the whole 256-entry buffer.
    file.append(reinterpret_cast<const char*>(infoBytes.data()), sizeof(BITMAPINFOHEADER) + tableSize);
    file.append(kWrittenGap, '\0');
    file += pixels;
    return ReplaceFileWith(path, file);
}

}  // namespace tandel
