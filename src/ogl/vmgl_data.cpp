// The binary model data: a 32-byte header, then the present arrays in the order V, T, C, N.
#include <algorithm>
#include <cstring>

#include "ogl/vmgl_model.h"

namespace tandel {
namespace {

// Header layout: magic at 0-3, two version bytes at 4-5, type at 6-7, kinds at 8-11, count at
// 12-15, then four array offsets at 16-31 in V, T, C, N order.
constexpr size_t kHeaderSize = 32;
constexpr size_t kOffsetsAt = 16;
constexpr std::string_view kMagic = "VMGL";

void PutWord(std::string& data, size_t at, uint32_t value) { std::memcpy(data.data() + at, &value, sizeof value); }

uint32_t WordAt(std::string_view data, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

// Blanks (and the zeros some writers pad with) are not part of a name.
std::string WithoutPadding(std::string_view field) {
    std::string name;
    for (char c : field) {
        if (c != ' ' && c != '\0') name.push_back(c);
    }
    return name;
}

// Bytes of one array: with count 10, the colour array takes 4 * 8 * 10 = 320.
uint64_t ArrayBytes(int array, int32_t count) {
    return uint64_t(kVmglValuesPerVertex[array]) * sizeof(double) * uint64_t(uint32_t(count));
}

}  // namespace

std::string EncodeVmglData(const VmglModel& model) {
    // The header starts as blanks, so a type or kinds shorter than its field is blank-padded, and
    // WithoutPadding takes the blanks away again on decode.
    std::string data(kHeaderSize, ' ');
    data.replace(0, 4, kMagic);
    data[4] = 1;
    data[5] = 0;
    data.replace(6, std::min<size_t>(model.type.size(), 2), model.type.substr(0, 2));
    data.replace(8, std::min<size_t>(model.kinds.size(), 4), model.kinds.substr(0, 4));
    PutWord(data, 12, uint32_t(model.count));
    // Every offset slot is written, and an absent array gets the offset where the next present one
    // would start. Count 2 with kinds "VN": V at 32 (48 bytes), then T, C and N all at 80, and the
    // data ends at 128.
    size_t offset = kHeaderSize;
    for (int array = 0; array < kVmglArrays; ++array) {
        PutWord(data, kOffsetsAt + 4 * size_t(array), uint32_t(offset));
        if (!model.arrays[size_t(array)]) continue;
        offset += ArrayBytes(array, model.count);
    }
    // Arrays are appended in V, T, C, N order whatever the order of the kinds letters, matching
    // the offsets written above.
    for (int array = 0; array < kVmglArrays; ++array) {
        if (const double* values = model.arrays[size_t(array)])
            data.append(reinterpret_cast<const char*>(values), size_t(ArrayBytes(array, model.count)));
    }
    return data;
}

// Array positions come from the header's offsets, not from their order, so only the arrays named
// in kinds are read, each wherever its offset points.
std::optional<VmglModel> DecodeVmglData(std::string_view data) {
    if (data.size() < kHeaderSize || data.substr(0, 4) != kMagic) return std::nullopt;
    VmglModel model;
    model.type = WithoutPadding(data.substr(6, 2));
    model.kinds = WithoutPadding(data.substr(8, 4));
    model.count = int32_t(WordAt(data, 12));
    if (model.count < 0 || !ValidVmglKinds(model.kinds)) return std::nullopt;
    for (char letter : model.kinds) {
        const int array = *VmglArrayOf(letter);
        const uint64_t offset = WordAt(data, kOffsetsAt + 4 * size_t(array));
        const uint64_t bytes = ArrayBytes(array, model.count);
        // Offset and size are 64-bit: a non-negative count times at most 32 bytes stays below
        // 2^37, so the sum cannot wrap.
        if (offset + bytes > data.size()) return std::nullopt;
        std::vector<double>& values = model.owned[size_t(array)];
        values.resize(size_t(bytes / sizeof(double)));
        std::memcpy(values.data(), data.data() + offset, size_t(bytes));
    }
    // The pointers are set only after every vector has its final size, because resizing can move a
    // vector's values.
    model.AdoptOwnedArrays();
    return model;
}

}  // namespace tandel
