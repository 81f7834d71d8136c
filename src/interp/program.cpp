// The loaded program: the line table and what the loader found in it.
#include "interp/program.h"

#include "startup/program_file.h"

namespace tandel {

Program gProgram;

void Program::CopyLine(int32_t index, std::string& out) const {
    out = lines[size_t(index)];
    if (scrambled && !out.empty()) program_file::ScrambleLine(out);
}

std::string_view Program::ReadLine(int32_t index, std::string& scratch) const {
    if (!scrambled) return lines[size_t(index)];
    CopyLine(index, scratch);
    return scratch;
}

}  // namespace tandel
