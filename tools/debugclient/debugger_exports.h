// The runtime's debugger interface as the client calls it: the exported functions of the
// executable that started the process, found by name.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace tandel::debugclient {

struct DebuggerExports {
    int32_t(__stdcall* debugLine)();
    const char*(__stdcall* debugFileName)();
    const char*(__stdcall* debugVarInfo)(const char* names);
    int32_t(__stdcall* debugSetMode)(int32_t mode);
};

// Nothing when the module lacks any of the exports (it is no runtime).
std::optional<DebuggerExports> FindDebuggerExports(HMODULE module);

}  // namespace tandel::debugclient
