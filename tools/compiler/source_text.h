// Splits a source file into numbered lines of Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace tandel::compiler {

struct SourceLine {
    int number = 0;  // 1-based, as editors count
    std::string text;
};

// A file that is valid UTF-8 (with or without a byte-order mark) is converted to
// Windows-1252; any other file is taken as Windows-1252 already, byte for byte.
std::vector<SourceLine> SplitSourceLines(std::string_view file, Diagnostics& diagnostics);

}  // namespace tandel::compiler
