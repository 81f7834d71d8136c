// Reading the export names of a module image as the loader mapped it, every offset checked.
#include "ext/export_names.h"

#include <cstring>

namespace tandel {
namespace {

constexpr size_t kHeaderPage = 4096;

// A copy of the structure at `offset`, if it lies wholly inside the image.
template <class Structure>
std::optional<Structure> StructureAt(std::span<const uint8_t> image, uint64_t offset) {
    // The test is written as a subtraction so that offset plus structure size cannot wrap around;
    // an offset past the end is refused before the subtraction runs.
    if (offset > image.size() || image.size() - offset < sizeof(Structure)) return std::nullopt;
    Structure structure;
    // Copying into a local value means a field read never depends on how the image bytes happen to
    // be aligned.
    std::memcpy(&structure, image.data() + offset, sizeof structure);
    return structure;
}

std::optional<IMAGE_NT_HEADERS32> NtHeaders(std::span<const uint8_t> image) {
    const std::optional<IMAGE_DOS_HEADER> dos = StructureAt<IMAGE_DOS_HEADER>(image, 0);
    // A negative e_lfanew is refused here, before it is cast to an unsigned offset where it would
    // turn into a huge value.
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0) return std::nullopt;
    const std::optional<IMAGE_NT_HEADERS32> nt = StructureAt<IMAGE_NT_HEADERS32>(image, uint32_t(dos->e_lfanew));
    // Only 32-bit (PE32) optional headers are accepted, so a 64-bit image gives no headers at all.
    if (!nt || nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        return std::nullopt;
    return nt;
}

// The zero-terminated name at `offset`, if its end lies inside the image.
std::optional<std::string> NameAt(std::span<const uint8_t> image, uint32_t offset) {
    if (offset >= image.size()) return std::nullopt;
    const auto* first = image.data() + offset;
    // The search for the terminating zero stops at the end of the image; a name that runs to the
    // end without one is refused.
    const void* end = std::memchr(first, 0, image.size() - offset);
    if (!end) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(first), static_cast<const uint8_t*>(end) - first);
}

}  // namespace

std::optional<size_t> MappedImageSize(HMODULE module) {
    if (!module) return std::nullopt;
    const std::optional<IMAGE_NT_HEADERS32> nt =
        NtHeaders({reinterpret_cast<const uint8_t*>(module), kHeaderPage});
    if (!nt) return std::nullopt;
    return nt->OptionalHeader.SizeOfImage;
}

bool ReadExportNames(std::span<const uint8_t> image, std::vector<std::string>& names) {
    names.clear();
    const std::optional<IMAGE_NT_HEADERS32> nt = NtHeaders(image);
    if (!nt) return false;
    // A directory table too short to reach the export entry means there are no exports: an empty
    // list and true.
    if (nt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT) return true;
    const IMAGE_DATA_DIRECTORY entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.VirtualAddress == 0 || entry.Size == 0) return true;
    const std::optional<IMAGE_EXPORT_DIRECTORY> directory =
        StructureAt<IMAGE_EXPORT_DIRECTORY>(image, entry.VirtualAddress);
    if (!directory) return false;
    // The table end is computed in 64 bits so it cannot wrap. For example, AddressOfNames 0x1000
    // with 3 names ends at 0x100C, which must not exceed the image size.
    const uint64_t tableEnd = uint64_t(directory->AddressOfNames) + uint64_t(directory->NumberOfNames) * 4;
    if (directory->NumberOfNames != 0 && tableEnd > image.size()) return false;
    names.reserve(directory->NumberOfNames);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
        // Each entry is a DWORD RVA. It serves directly as an offset because the image is laid out
        // as mapped.
        const std::optional<DWORD> nameOffset = StructureAt<DWORD>(image, directory->AddressOfNames + uint64_t(i) * 4);
        std::optional<std::string> name = nameOffset ? NameAt(image, *nameOffset) : std::nullopt;
        // One unreadable name fails the whole read, and `names` keeps the entries pushed so far.
        if (!name) return false;
        names.push_back(std::move(*name));
    }
    return true;
}

}  // namespace tandel
