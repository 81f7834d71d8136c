// The object types of 3D models and the record-kind rules.
#include "ogl/vmgl_model.h"

namespace tandel {
namespace {

// GL_POINTS to GL_POLYGON are the numbers 0 to 9.
constexpr VmglObjectType kObjectTypes[] = {
    {"P", 0, 1},  {"L", 1, 2},  {"LS", 3, 1}, {"LL", 2, 1}, {"T", 4, 3},
    {"TS", 5, 1}, {"TF", 6, 1}, {"Q", 7, 4},  {"QS", 8, 1}, {"PY", 9, 1},
};

}  // namespace

// Exact, case-sensitive comparison, so callers upper-case the name first, as the text reader does.
const VmglObjectType* FindVmglObjectType(std::string_view name) {
    for (const VmglObjectType& type : kObjectTypes) {
        if (type.name == name) return &type;
    }
    return nullptr;
}

// Must run again whenever an owned vector changes size, since growing a vector can leave the
// pointers dangling.
void VmglModel::AdoptOwnedArrays() {
    for (int array = 0; array < kVmglArrays; ++array) {
        const bool present = kinds.find(kVmglKindLetters[size_t(array)]) != std::string::npos;
        arrays[size_t(array)] = present ? owned[size_t(array)].data() : nullptr;
    }
}

// The letter's position in "VTCN" is also the array index into arrays, owned and
// kVmglValuesPerVertex.
std::optional<int> VmglArrayOf(char letter) {
    const size_t at = kVmglKindLetters.find(letter);
    if (at == std::string_view::npos) return std::nullopt;
    return int(at);
}

// Quadratic duplicate test: "VNV" fails at its first letter because another V follows; an empty
// string passes.
bool ValidVmglKinds(std::string_view kinds) {
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (!VmglArrayOf(kinds[i]) || kinds.find(kinds[i], i + 1) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace tandel
