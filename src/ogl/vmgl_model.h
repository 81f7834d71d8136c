// A 3D model: vertices with optional texture coordinates, colours and normals, drawn as one
// kind of primitive; and its two file forms, the text model file and the binary model data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

// The record kinds in the order of the data file's arrays.
enum class VmglArray { Vertex, Texture, Colour, Normal };
inline constexpr int kVmglArrays = 4;
inline constexpr std::string_view kVmglKindLetters = "VTCN";
inline constexpr int kVmglValuesPerVertex[kVmglArrays] = {3, 2, 4, 3};

struct VmglObjectType {
    std::string_view name;
    uint32_t primitive;      // the GL primitive's number
    int32_t verticesPerEntry;  // how many vertex lines one entry of a text file holds
};

// The row of an upper-case object type; null for a type outside the table.
const VmglObjectType* FindVmglObjectType(std::string_view name);

struct VmglModel {
    std::string type;   // object type, upper case
    std::string kinds;  // record kinds; empty for a model whose load failed
    int32_t count = 0;  // vertices
    // Where each array's values are: into `owned` for a loaded model, into the program's
    // memory for a created one; null when the kind is absent.
    std::array<const double*, kVmglArrays> arrays{};
    std::array<std::vector<double>, kVmglArrays> owned;

    // Points the arrays at the owned values of the kinds present.
    void AdoptOwnedArrays();
};

// The index of a record-kind letter, or nothing for another character.
std::optional<int> VmglArrayOf(char letter);

// True when every letter is V, T, C or N and none comes twice.
bool ValidVmglKinds(std::string_view kinds);

// Reads a text model file. On failure gives nothing and sets `errorLine` to the 1-based line
// that is wrong, or the line after the last when the file ends early.
std::optional<VmglModel> ParseVmglText(std::string_view text, int32_t& errorLine);

// The binary model data of a model, and a model from such data (nothing when a header field,
// a record kind or an array lies outside the rules or the data).
std::string EncodeVmglData(const VmglModel& model);
std::optional<VmglModel> DecodeVmglData(std::string_view data);

}  // namespace tandel
