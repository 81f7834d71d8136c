// The picture readers: BMP and PNG by the runtime's own code, JPEG through the system's
// picture decoder, each from files the runtime's writers made.
#include <windows.h>

#include <functional>

#include "fuzz_driver.h"
#include "graphics/picture_files.h"

namespace tandel::fuzz {
namespace {

// A 7 x 5 picture of distinct colours: odd sizes make the rows need padding.
UniqueBitmap TestBitmap() {
    BITMAPINFO info{};
    // A positive height makes a bottom-up DIB of 24-bit pixels.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 7, 5, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // If CreateDIBSection fails, bits stays null and the empty bitmap makes Seeds give none.
    if (bits) {
        auto* bytes = static_cast<uint8_t*>(bits);
        // Each row of 7 pixels needs 21 bytes, padded to 24 (8 × 3). Five rows give 120 bytes, the
        // whole padded pixel area.
        for (int i = 0; i < 8 * 5 * 3; ++i) bytes[i] = uint8_t(i * 37);
    }
    return bitmap;
}

// Little-endian order, low byte first.
void Append(std::string& bytes, uint32_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

// A 4 x 3 picture with a palette, with a header of `headerSize` bytes (12 the old core form).
std::string PalettedBmp(uint32_t headerSize, uint16_t bitsPerPixel) {
    // The palette holds 2, 16 or 256 colours for 1, 4 or 8 bits.
    const uint32_t colours = 1u << bitsPerPixel;
    // The 12-byte core header takes 3-byte colour triples; the longer headers take 4-byte entries.
    const uint32_t entry = headerSize == 12 ? 3 : 4;
    // Rows are rounded up to 32 bits. Four pixels of 1, 4 or 8 bits all fit one word, so each row
    // is 4 bytes.
    const uint32_t stride = ((4 * bitsPerPixel + 31) / 32) * 4;
    // For 8 bits and a 40-byte header: 14 + 40 + 256 × 4 = 1078, so the file is 1078 + 12 = 1090
    // bytes.
    const uint32_t offset = 14 + headerSize + colours * entry;
    std::string bytes = "BM";
    Append(bytes, offset + 3 * stride, 4);
    Append(bytes, 0, 4);
    Append(bytes, offset, 4);
    Append(bytes, headerSize, 4);
    // The core header stores width and height in 16 bits each.
    const size_t sizeWidth = headerSize == 12 ? 2 : 4;
    Append(bytes, 4, sizeWidth);
    Append(bytes, 3, sizeWidth);
    Append(bytes, 1, 2);
    Append(bytes, bitsPerPixel, 2);
    // Zero-fills the header's remaining fields, such as compression; for the 12-byte header
    // nothing remains.
    bytes.resize(14 + headerSize, '\0');
    for (uint32_t i = 0; i < colours; ++i) Append(bytes, i * 0x010203u, entry);
    for (uint32_t i = 0; i < 3 * stride; ++i) bytes.push_back(char(i * 11));
    return bytes;
}

// File size, pixel offset, header size, width, height, bits per pixel, compression and colours
// used, at their offsets in the 40-byte header layout. In the core-header seeds the 4-byte writes
// at 18 and 22 span two 16-bit fields.
FormatHints BmpHints() { return {{{2, 4}, {10, 4}, {14, 4}, {18, 4}, {22, 4}, {28, 2}, {30, 4}, {46, 4}}, 0, 0}; }

// Every chunk's length, and the width and height of the header chunk.
FormatHints PngHints(const std::string& png) {
    // The signature takes 8 bytes. The header chunk's big-endian width and height follow its
    // length and type, at 16 and 20.
    FormatHints hints{{{16, 4, true}, {20, 4, true}}, 0, 0};
    for (size_t at = 8; at + 8 <= png.size();) {
        hints.lengthFields.push_back({at, 4, true});
        const uint32_t length = uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                                uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
        // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC. A huge length
        // moves past the end and stops the walk.
        at += 12 + size_t(length);
    }
    return hints;
}

using PictureReader = std::function<LoadedPicture(const std::string&)>;
using PictureWriter = std::function<bool(const std::string&, HBITMAP)>;

class PictureDriver : public FuzzDriver {
public:
    // The scratch file is named after the extension, e.g. P.BMP.
    PictureDriver(std::string_view name, std::string_view extension, PictureWriter writer, PictureReader reader)
        : name_(name), folder_(name), path_(folder_.Path(std::string("P.") + std::string(extension))),
          writer_(std::move(writer)), reader_(std::move(reader)) {}

    std::string_view Name() const override { return name_; }

    std::vector<SeedInput> Seeds() override {
        std::vector<SeedInput> seeds;
        const UniqueBitmap bitmap = TestBitmap();
        // The seed is read back from disk, so it is exactly what the writer produced. A failed
        // write leaves no seed.
        if (bitmap && writer_(path_, bitmap.Get())) seeds.push_back({ReadWholeFile(path_), {}});
        return seeds;
    }

    std::optional<std::string> Run(const std::string& input) override {
        // The readers take a path, so each input goes through the scratch file.
        WriteWholeFile(path_, input);
        const LoadedPicture picture = reader_(path_);
        // A reader may refuse any input; only a bitmap it does return must have a positive size,
        // and a failed GetObjectA counts as none.
        if (picture.bitmap) {
            BITMAP shape{};
            if (!GetObjectA(picture.bitmap.Get(), sizeof shape, &shape) || shape.bmWidth <= 0 || shape.bmHeight <= 0) {
                return "a picture without a size";
            }
        }
        return std::nullopt;
    }

private:
    std::string name_;
    ScratchFolder folder_;
    std::string path_;
    PictureWriter writer_;
    PictureReader reader_;
};

class BmpDriver : public PictureDriver {
public:
    BmpDriver() : PictureDriver("bmp", "BMP", WriteBmpFile, ReadBmpFile) {}

    std::vector<SeedInput> Seeds() override {
        std::vector<SeedInput> seeds = PictureDriver::Seeds();
        // The written 24-bit seed gets the fixed BMP hints. Nine palette seeds follow: 12-, 40-
        // and 124-byte headers, each at 1, 4 and 8 bits.
        for (SeedInput& seed : seeds) seed.hints = BmpHints();
        for (uint32_t headerSize : {12u, 40u, 124u}) {
            for (uint16_t bits : {uint16_t(1), uint16_t(4), uint16_t(8)}) {
                seeds.push_back({PalettedBmp(headerSize, bits), BmpHints()});
            }
        }
        return seeds;
    }
};

class PngDriver : public PictureDriver {
public:
    PngDriver() : PictureDriver("png", "PNG", WritePngFile, ReadPngFile) {}

    std::vector<SeedInput> Seeds() override {
        std::vector<SeedInput> seeds = PictureDriver::Seeds();
        // Each seed's hints follow its own chunk layout.
        for (SeedInput& seed : seeds) seed.hints = PngHints(seed.bytes);
        return seeds;
    }
};

// Fixes quality 75 so the writer fits the two-argument PictureWriter.
bool WriteJpegOfQuality(const std::string& path, HBITMAP bitmap) { return WriteJpegFile(path, bitmap, 75); }

}  // namespace

std::unique_ptr<FuzzDriver> MakeBmpDriver() { return std::make_unique<BmpDriver>(); }
std::unique_ptr<FuzzDriver> MakePngDriver() { return std::make_unique<PngDriver>(); }
std::unique_ptr<FuzzDriver> MakeJpegDriver() {
    // JPEG seeds carry no hints and are read by the system decoder.
    return std::make_unique<PictureDriver>("jpeg", "JPG", WriteJpegOfQuality, ReadOlePicture);
}

}  // namespace tandel::fuzz
