// Looks the debugger interface up by its plain export names.
#include "debugclient/debugger_exports.h"

namespace tandel::debugclient {
namespace {

// Function is deduced from the member passed in, so each pointer gets its own declared signature.
template <typename Function>
bool Resolve(HMODULE module, const char* name, Function& function) {
    // The cast goes through void* to turn the FARPROC into that pointer type; a missing export
    // leaves the pointer null.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

}  // namespace

std::optional<DebuggerExports> FindDebuggerExports(HMODULE module) {
    DebuggerExports exports{};
    // The && chain stops at the first name not found, and a null module never reaches
    // GetProcAddress.
    const bool complete = module && Resolve(module, "DebugLine", exports.debugLine) &&
                          Resolve(module, "DebugFileName", exports.debugFileName) &&
                          Resolve(module, "DebugVarInfo", exports.debugVarInfo) &&
                          Resolve(module, "DebugSetMode", exports.debugSetMode);
    // A partly filled set is never returned: all four exports are needed.
    if (!complete) return std::nullopt;
    return exports;
}

}  // namespace tandel::debugclient
