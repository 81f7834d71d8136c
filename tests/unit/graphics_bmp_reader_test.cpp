// The BMP reader's checks: every header field that points into the file or sizes what GDI
// reads is held against the file before a bitmap is made; the writer's files read back.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "graphics/picture_files.h"
#include "graphics/picture_state.h"

namespace tandel {
namespace {

constexpr int32_t kWidth = 4;
constexpr int32_t kHeight = 2;
// The info header starts right after the 14-byte BITMAPFILEHEADER.
constexpr size_t kInfoAt = 14;

// A valid 8-bit file of 4 x 2 pixels with a four-colour table.
std::vector<uint8_t> EightBitFile(uint32_t infoSize = sizeof(BITMAPINFOHEADER)) {
    // Four RGBQUADs take 16 bytes; each 4-pixel row of one-byte pixels is already a multiple of
    // four, so rows need no padding.
    const uint32_t table = 4 * sizeof(RGBQUAD);
    const uint32_t pixels = kWidth * kHeight;
    // With the 40-byte BITMAPINFOHEADER this is 14+40+16=70, making the whole file 78 bytes.
    const uint32_t offset = kInfoAt + infoSize + table;
    std::vector<uint8_t> file(offset + pixels, 0);
    // 0x4D42 is "BM" stored little-endian.
    const BITMAPFILEHEADER fileHeader{0x4D42, offset + pixels, 0, 0, offset};
    std::memcpy(file.data(), &fileHeader, sizeof fileHeader);
    // biClrUsed of 4 matches the four-colour table written before the pixels.
    const BITMAPINFOHEADER info{infoSize, kWidth, kHeight, 1, 8, BI_RGB, pixels, 0, 0, 4, 0};
    std::memcpy(file.data() + kInfoAt, &info, sizeof info);
    // Pixel values cycle through 0..3, so each one indexes an entry of the table.
    for (uint32_t i = 0; i < pixels; ++i) file[offset + i] = uint8_t(i % 4);
    return file;
}

template <class T>
void Put(std::vector<uint8_t>& file, size_t at, T value) {
    // memcpy writes the value at any byte offset without needing alignment.
    std::memcpy(file.data() + at, &value, sizeof value);
}

std::string TemporaryPath(const char* name) {
    char directory[MAX_PATH];
    GetTempPathA(MAX_PATH, directory);
    return std::string(directory) + name;
}

// Writes the bytes to a temporary file, reads it and deletes it; true if a bitmap was made.
bool Loads(const std::vector<uint8_t>& bytes) {
    const std::string path = TemporaryPath("tandel_bmp_reader.bmp");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const LoadedPicture picture = ReadBmpFile(path);
    DeleteFileA(path.c_str());
    return bool(picture.bitmap);
}

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
};

TEST(BmpReader, ReadsTheValidFileAndTheLongerHeaders) {
    EXPECT_TRUE(Loads(EightBitFile()));
    EXPECT_TRUE(Loads(EightBitFile(sizeof(BITMAPV4HEADER))));
    EXPECT_TRUE(Loads(EightBitFile(sizeof(BITMAPV5HEADER))));
}

TEST(BmpReader, RefusesEveryFieldThatDoesNotFitTheFile) {
    // Offsets in the info header: +4 width, +8 height, +12 planes, +14 bit depth, +16 compression,
    // +20 image size, +32 colours used; offset 14+40+8=62 falls inside the colour table that ends
    // at 70, and 257 colours exceed the 256 an 8-bit depth has.
    const Damage damages[] = {
        {"signature", [](auto& f) { f[1] = 'X'; }},
        {"core header size", [](auto& f) { Put<uint32_t>(f, kInfoAt, 12); }},
        {"offset past the end", [](auto& f) { Put<uint32_t>(f, 10, uint32_t(f.size() + 1)); }},
        {"offset inside the colour table", [](auto& f) { Put<uint32_t>(f, 10, kInfoAt + 40 + 8); }},
        {"more colours than the depth has", [](auto& f) { Put<uint32_t>(f, kInfoAt + 32, 257); }},
        {"32000 colours", [](auto& f) { Put<uint32_t>(f, kInfoAt + 32, 32000); }},
        {"pixels cut short", [](auto& f) { f.resize(f.size() - 1); }},
        {"zero width", [](auto& f) { Put<int32_t>(f, kInfoAt + 4, 0); }},
        {"huge width", [](auto& f) { Put<int32_t>(f, kInfoAt + 4, 40000); }},
        {"huge height", [](auto& f) { Put<int32_t>(f, kInfoAt + 8, -40000); }},
        {"unknown depth", [](auto& f) { Put<uint16_t>(f, kInfoAt + 14, 7); }},
        {"two planes", [](auto& f) { Put<uint16_t>(f, kInfoAt + 12, 2); }},
        {"RLE data beyond the file", [](auto& f) {
             Put<uint32_t>(f, kInfoAt + 16, BI_RLE8);
             // RLE8 data claiming 1000 bytes where only 8 follow the offset.
             Put<uint32_t>(f, kInfoAt + 20, 1000);
         }},
        {"unknown compression", [](auto& f) { Put<uint32_t>(f, kInfoAt + 16, 9); }},
        {"header only", [](auto& f) { f.resize(kInfoAt + 20); }},
    };
    for (const Damage& damage : damages) {
        std::vector<uint8_t> file = EightBitFile();
        damage.apply(file);
        EXPECT_FALSE(Loads(file)) << damage.what;
    }
}

TEST(BmpReader, ReadsWhatTheWriterWrote) {
    const HDC screen = GetDC(nullptr);
    // A 7 x 3 bitmap compatible with the screen, so the writer has a GDI bitmap to save.
    const UniqueBitmap bitmap(CreateCompatibleBitmap(screen, 7, 3));
    ReleaseDC(nullptr, screen);
    const std::string path = TemporaryPath("tandel_bmp_writer.bmp");
    ASSERT_TRUE(WriteBmpFile(path, bitmap.Get()));
    const LoadedPicture picture = ReadBmpFile(path);
    DeleteFileA(path.c_str());
    ASSERT_TRUE(picture.bitmap);
    EXPECT_EQ(BitmapSize(picture.bitmap.Get()).cx, 7);
    EXPECT_EQ(BitmapSize(picture.bitmap.Get()).cy, 3);
    // The writer's file reads back as 24 bits per pixel.
    EXPECT_EQ(picture.bitsPerPixel, 24);
}

}  // namespace
}  // namespace tandel
