// PNG files through libpng. Its errors come back by longjmp: the functions that set the jump
// point own nothing with a destructor, so the jump skips no clean-up.
#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

#include "expr/runtime_settings.h"
#include "graphics/color_value.h"
#include "graphics/picture_files.h"
#include "graphics/picture_state.h"
#include "system/file_bytes.h"
#include "system/file_replacement.h"

namespace tandel {
namespace {

// Any chunk larger than this is damage, not data.
constexpr png_alloc_size_t kLargestChunk = 16 * 1024 * 1024;
// After the read transforms, each pixel is four bytes: red, green, blue, alpha.
constexpr int kRgbaChannels = 4;

struct ByteReader {
    // The bytes belong to the caller; `offset` is the next byte not yet read.
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

void ReadBytes(png_structp png, png_bytep target, size_t count) {
    auto* reader = static_cast<ByteReader*>(png_get_io_ptr(png));
    // `offset` only ever grows by counts that fit, so the subtraction cannot wrap; a short file
    // ends in png_error, which jumps back to DecodeRows' setjmp.
    if (count > reader->bytes->size() - reader->offset) png_error(png, "truncated");
    std::memcpy(target, reader->bytes->data() + reader->offset, count);
    reader->offset += count;
}

void WriteBytes(png_structp png, png_bytep source, size_t count) {
    // The io pointer is the std::string that EncodeRows is given, so the encoded file builds up in
    // memory.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(source), count);
}

// The output is a string in memory, so a flush has nothing to do.
void FlushNothing(png_structp) {}

// Warnings of damaged but readable files stay quiet.
void IgnoreWarning(png_structp, png_const_charp) {}

struct DecodedRows {
    uint32_t width = 0;
    uint32_t height = 0;
    // The file's own depth, before the transforms: 8-bit palette gives 8, 16-bit RGBA gives 64.
    int bitsPerPixel = 0;
    std::vector<uint8_t> rgba;          // filled by DecodeRows
    std::vector<png_bytep> rowPointers;  // filled by DecodeRows
};

// Every form (palette, grey, 16-bit, interlaced, with alpha) comes out as 8-bit RGBA.
bool DecodeRows(png_structp png, png_infop info, ByteReader& reader, DecodedRows& rows) {
    // A libpng error comes back here as a nonzero return; `rows` may then be half filled, and the
    // caller uses nothing from it.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &reader, ReadBytes);
    // These limits make libpng itself reject oversized sides and chunks while reading the header.
    png_set_user_limits(png, kLargestPictureSide, kLargestPictureSide);
    png_set_chunk_malloc_max(png, kLargestChunk);
    png_read_info(png, info);
    rows.width = png_get_image_width(png, info);
    rows.height = png_get_image_height(png, info);
    rows.bitsPerPixel = png_get_bit_depth(png, info) * png_get_channels(png, info);
    if (!PictureSizeAllowed(rows.width, rows.height)) return false;
    // Palette and low-depth grey are expanded, 16 bits are cut to 8, grey becomes RGB, opaque
    // alpha is added where there is none, and interlaced passes are merged.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffer below assumes exactly 4 bytes per pixel; a width of 100 must give 400 row bytes,
    // or nothing is read.
    if (png_get_rowbytes(png, info) != size_t(rows.width) * kRgbaChannels) return false;
    rows.rgba.resize(size_t(rows.width) * rows.height * kRgbaChannels);
    rows.rowPointers.resize(rows.height);
    // Each row points into one contiguous buffer, top row first.
    for (uint32_t y = 0; y < rows.height; ++y) rows.rowPointers[y] = rows.rgba.data() + size_t(y) * rows.width * kRgbaChannels;
    png_read_image(png, rows.rowPointers.data());
    return true;
}

uint8_t Blend(uint8_t value, uint8_t background, uint8_t alpha) {
    // Rounded blend of the pixel over the background: value 200 at alpha 128 on 0 gives (25600 +
    // 127) / 255 = 100; alpha 255 keeps the value, and alpha 0 gives the background.
    return uint8_t((value * alpha + background * (255 - alpha) + 127) / 255);
}

// Transparent pixels show the picture background colour, as with the OLE decoder.
UniqueBitmap BitmapOfRows(DecodedRows& rows) {
    const COLORREF background = ColorValue(gSettings.picBackCol);
    std::vector<uint8_t>& pixels = rows.rgba;
    for (size_t i = 0; i < pixels.size(); i += kRgbaChannels) {
        const uint8_t alpha = pixels[i + 3];
        const uint8_t red = Blend(pixels[i], GetRValue(background), alpha);
        const uint8_t green = Blend(pixels[i + 1], GetGValue(background), alpha);
        const uint8_t blue = Blend(pixels[i + 2], GetBValue(background), alpha);
        // The bytes are rewritten in place in the blue, green, red, unused order of a 32-bit DIB.
        pixels[i] = blue;
        pixels[i + 1] = green;
        pixels[i + 2] = red;
        pixels[i + 3] = 0;
    }
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, matching the row order of `rgba`.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), LONG(rows.width), -LONG(rows.height), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const DisplayDC display;
    return UniqueBitmap(CreateDIBitmap(display.Get(), &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS));
}

bool EncodeRows(png_structp png, png_infop info, const RgbRows& rows, std::string& file,
                std::vector<png_bytep>& rowPointers) {
    // The same jump pattern as DecodeRows: a libpng error returns false here.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &file, WriteBytes, FlushNothing);
    // The file is written as 8-bit RGB without alpha or interlacing.
    png_set_IHDR(png, info, png_uint_32(rows.width), png_uint_32(rows.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // libpng then reads each row's bytes as blue, green, red.
    png_set_bgr(png);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

LoadedPicture ReadPngFile(const std::string& path) {
    LoadedPicture picture;
    // The whole file is read into memory, and ReadBytes serves libpng from it.
    const std::optional<std::vector<uint8_t>> file = ReadFileFrom(path, 0);
    if (!file) return picture;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ByteReader reader{&*file, 0};
    DecodedRows rows;
    // DecodeRows runs only when both structures were created.
    const bool decoded = info && DecodeRows(png, info, reader, rows);
    // The structures are destroyed on success and on failure alike, before the bitmap is made.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) return picture;
    // `bitmap` stays null if CreateDIBitmap fails, while the depth is still recorded.
    picture.bitmap = BitmapOfRows(rows);
    picture.bitsPerPixel = rows.bitsPerPixel;
    return picture;
}

bool WritePngFile(const std::string& path, HBITMAP bitmap) {
    RgbRows rows = ReadRgbRows(bitmap);
    // Empty bytes mean the bitmap's rows could not be read.
    if (rows.bytes.empty()) return false;
    std::vector<png_bytep> rowPointers(rows.height);
    for (int32_t y = 0; y < rows.height; ++y)
        rowPointers[y] = reinterpret_cast<png_bytep>(rows.bytes.data() + size_t(y) * rows.stride);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::string file;
    const bool encoded = info && EncodeRows(png, info, rows, file, rowPointers);
    png_destroy_write_struct(&png, &info);
    // The file is replaced only after the whole image was encoded in memory.
    return encoded && ReplaceFileWith(path, file);
}

}  // namespace tandel
