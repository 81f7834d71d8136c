// Names: the three upper-casing rules.
#include "expr/name_case.h"

#include <windows.h>

namespace tandel {

void UpperName(std::string& name) {
    for (char& c : name) c = UpperNameByte(c);
}

// An empty name skips the call. The result follows the user's ANSI code page, unlike the two fixed
// rules beside it.
void UpperDeclaredName(std::string& name) {
    if (!name.empty()) CharUpperBuffA(name.data(), DWORD(name.size()));
}

// Bytes such as 0xE0 stay unchanged here, so a VAR name can differ from the same name upper-cased
// for lookup.
void UpperVarName(std::string& name) {
    for (char& c : name) {
        const uint8_t byte = uint8_t(c);
        if ((byte >= 'a' && byte <= 'z') || byte == 0xE4 || byte == 0xF6 || byte == 0xFC) c = char(byte - 32);
    }
}

}  // namespace tandel
