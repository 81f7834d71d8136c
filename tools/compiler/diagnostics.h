// Problems found in a source file, each tied to the source line it was found on.
#pragma once

#include <string>
#include <vector>

namespace tandel::compiler {

struct Diagnostic {
    int sourceLine = 0;
    std::string message;
};

using Diagnostics = std::vector<Diagnostic>;

inline void Report(Diagnostics& diagnostics, int sourceLine, std::string message) {
    diagnostics.push_back({sourceLine, std::move(message)});
}

}  // namespace tandel::compiler
