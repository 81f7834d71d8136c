// The export-name reader on images built in memory: a well-formed one gives its names in
// table order; every offset that leaves the image (headers, directory, name table, a name or
// its terminating zero) makes it refuse instead of reading outside. A module the loader
// mapped reads the same way.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ext/export_names.h"

namespace tandel {
namespace {

// The image is laid out as if mapped, so each offset is also its RVA: DOS header at 0, NT headers
// at 0x40, export directory at 0x200, name table at 0x240 and names at 0x260 and 0x270.
constexpr uint32_t kNtOffset = 0x40;
constexpr uint32_t kDirectoryOffset = 0x200;
constexpr uint32_t kNameTableOffset = 0x240;
constexpr uint32_t kFirstNameOffset = 0x260;
constexpr uint32_t kSecondNameOffset = 0x270;
constexpr size_t kImageSize = 0x280;

struct Image {
    // Zero-filled, so every field not set below reads as 0.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kImageSize);

    template <class Structure>
    Structure* At(uint32_t offset) { return reinterpret_cast<Structure*>(bytes.data() + offset); }
    IMAGE_NT_HEADERS32* Nt() { return At<IMAGE_NT_HEADERS32>(kNtOffset); }
    IMAGE_EXPORT_DIRECTORY* Directory() { return At<IMAGE_EXPORT_DIRECTORY>(kDirectoryOffset); }
    DWORD* NameTable() { return At<DWORD>(kNameTableOffset); }
};

// Two exports, "Alpha" and "Beta".
Image WellFormedImage() {
    Image image;
    image.At<IMAGE_DOS_HEADER>(0)->e_magic = IMAGE_DOS_SIGNATURE;
    image.At<IMAGE_DOS_HEADER>(0)->e_lfanew = kNtOffset;
    IMAGE_NT_HEADERS32* nt = image.Nt();
    nt->Signature = IMAGE_NT_SIGNATURE;
    nt->OptionalHeader.Magic = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
    // SizeOfImage equals the vector's size, 0x280 bytes.
    nt->OptionalHeader.SizeOfImage = kImageSize;
    nt->OptionalHeader.NumberOfRvaAndSizes = IMAGE_NUMBEROF_DIRECTORY_ENTRIES;
    nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT] = {kDirectoryOffset, sizeof(IMAGE_EXPORT_DIRECTORY)};
    image.Directory()->NumberOfNames = 2;
    image.Directory()->AddressOfNames = kNameTableOffset;
    image.NameTable()[0] = kFirstNameOffset;
    image.NameTable()[1] = kSecondNameOffset;
    // Six bytes copy "Alpha" with its terminating zero; "Beta" takes five.
    std::memcpy(image.At<char>(kFirstNameOffset), "Alpha", 6);
    std::memcpy(image.At<char>(kSecondNameOffset), "Beta", 5);
    return image;
}

// Returns the names read and stores the reader's answer in ok.
std::vector<std::string> Read(Image& image, bool& ok) {
    std::vector<std::string> names;
    ok = ReadExportNames(image.bytes, names);
    return names;
}

TEST(ExportNames, ReadsTheNamesInTableOrder) {
    Image image = WellFormedImage();
    bool ok = false;
    EXPECT_EQ(Read(image, ok), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_TRUE(ok);
}

TEST(ExportNames, AnImageWithoutExportsHasNoNames) {
    Image image = WellFormedImage();
    // An export entry with address and size 0 means no exports, which is a success with no names.
    image.Nt()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT] = {0, 0};
    bool ok = false;
    EXPECT_TRUE(Read(image, ok).empty());
    EXPECT_TRUE(ok);
}

struct Malformation {
    const char* what;
    std::function<void(Image&)> apply;
};

TEST(ExportNames, RefusesEveryOffsetOutsideTheImage) {
    // Each lambda breaks one field of a fresh image: e_lfanew 0x270 leaves 16 bytes for the NT
    // headers, 0xFFFFFFF8 wraps when the directory's size is added in 32 bits, 0x40000000 names of
    // 4 bytes each span 4 GiB, and "Tail" fills the last four bytes with no zero after it.
    const Malformation cases[] = {
        {"no MZ signature", [](Image& i) { i.At<IMAGE_DOS_HEADER>(0)->e_magic = 0; }},
        {"NT headers beyond the end", [](Image& i) { i.At<IMAGE_DOS_HEADER>(0)->e_lfanew = kImageSize - 16; }},
        {"negative NT offset", [](Image& i) { i.At<IMAGE_DOS_HEADER>(0)->e_lfanew = -64; }},
        {"directory beyond the end",
         [](Image& i) { i.Nt()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress = kImageSize - 8; }},
        {"directory at 4 GiB - 8",
         [](Image& i) { i.Nt()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress = 0xFFFFFFF8; }},
        {"name table beyond the end", [](Image& i) { i.Directory()->AddressOfNames = kImageSize; }},
        {"name count past the table", [](Image& i) { i.Directory()->NumberOfNames = 0x40000000; }},
        {"name beyond the end", [](Image& i) { i.NameTable()[1] = 0x7FFFFFFF; }},
        {"name without its zero",
         [](Image& i) {
             i.NameTable()[1] = kImageSize - 4;
             std::memcpy(i.At<char>(kImageSize - 4), "Tail", 4);
         }},
    };
    for (const Malformation& malformation : cases) {
        Image image = WellFormedImage();
        malformation.apply(image);
        // ok starts true so that only a refusal from the reader can turn it false.
        bool ok = true;
        Read(image, ok);
        EXPECT_FALSE(ok) << malformation.what;
    }
}

TEST(ExportNames, ReadsALoadedModule) {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    // kernel32.dll is mapped into every Windows process; its mapped size lets the loaded image be
    // read as one byte span.
    const std::optional<size_t> size = MappedImageSize(kernel);
    ASSERT_TRUE(size.has_value());
    std::vector<std::string> names;
    ASSERT_TRUE(ReadExportNames({reinterpret_cast<const uint8_t*>(kernel), *size}, names));
    EXPECT_NE(std::find(names.begin(), names.end(), "lstrlenA"), names.end());
    // A null module gives no size.
    EXPECT_FALSE(MappedImageSize(nullptr).has_value());
}

}  // namespace
}  // namespace tandel
