// What the parser makes of a source file and the emitter turns into a program file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "startup/program_file.h"

namespace tandel::compiler {

// The statement loop increments the line index before it fetches, so a jump whose
// next executed line is k stores k - 1.
constexpr int64_t StoredTargetForLine(int64_t line) { return line - 1; }

struct JumpTarget {
    int32_t storedValue = 0;
    std::string label;  // when set, the emitter stores StoredTargetForLine(label's line)
};

struct Record {
    enum class Kind {
        Line,      // decoded line bytes; the emitter protects them in the F and G forms
        Stored,    // a record whose payload is written as given
        RawBytes,  // bytes written into the file as they are, without a length
    };
    Kind kind = Kind::Line;
    int sourceLine = 0;
    std::string bytes;  // Line: token byte and operand bytes
    std::optional<JumpTarget> target;  // Line only: inserted after the token byte
};

struct LabelDefinition {
    int32_t programLine = 0;
    int sourceLine = 0;
};

struct HeaderPatch {
    int sourceLine = 0;
    size_t offset = 0;
    std::string bytes;
};

// A file setting given by a directive, with the line that gave it.
template <typename T>
struct SourceSetting {
    T value{};
    int sourceLine = 0;
};

struct ParsedProgram {
    std::vector<Record> records;
    std::map<std::string, LabelDefinition> labels;  // keyed by the upper-cased name
    std::optional<SourceSetting<program_file::Form>> form;
    std::optional<SourceSetting<uint32_t>> seed;
    std::vector<HeaderPatch> headerPatches;
    struct Truncation {
        int sourceLine = 0;
        size_t size = 0;
    };
    std::optional<Truncation> truncation;
};

}  // namespace tandel::compiler
