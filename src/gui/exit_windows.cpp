// EXITWINDOWS: logging off, restarting or shutting down Windows.
#include "gui/exit_windows.h"

#include <windows.h>

#include <array>

#include "expr/value_types.h"
#include "expr/integer_arguments.h"
#include "system/handles.h"

namespace tandel {
namespace {

// The table is indexed by mode; mode 5, for instance, gives EWX_REBOOT | EWX_FORCE.
constexpr std::array<uint32_t, 8> kFlagsOfMode = {
    EWX_SHUTDOWN, EWX_REBOOT, EWX_POWEROFF, EWX_LOGOFF,
    EWX_SHUTDOWN | EWX_FORCE, EWX_REBOOT | EWX_FORCE, EWX_POWEROFF | EWX_FORCE, EWX_LOGOFF | EWX_FORCE,
};

struct TokenHandleTraits {
    static HANDLE Invalid() { return nullptr; }
    // When a UniqueToken goes out of scope, its token is released with CloseHandle.
    static void Close(HANDLE token) { CloseHandle(token); }
};
using UniqueToken = UniqueHandle<HANDLE, TokenHandleTraits>;

// Windows refuses to shut down for a process that has not enabled this privilege.
void EnableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
    // From here on the token is closed on every return path, including when the privilege lookup
    // fails.
    const UniqueToken owner(token);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(owner.Get(), FALSE, &privileges, 0, nullptr, nullptr);
}

void StmtExitWindows(TParStack& context) {
    int32_t mode = 0;
    // A mode that cannot be read ends the statement before any privilege is touched.
    if (!ReadIntegers(context, {&mode}, kToLineEnd)) return;
    EnableShutdownPrivilege();
    ExitWindowsEx(ExitWindowsFlagsFor(mode), 0);
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::ExitWindows, StmtExitWindows},
};

}  // namespace

uint32_t ExitWindowsFlagsFor(int32_t mode) {
    // Modes outside 0..7 pass through as raw flags: 8 stays 8, and -1 becomes 0xFFFFFFFF.
    if (mode >= 0 && mode < int32_t(kFlagsOfMode.size())) return kFlagsOfMode[size_t(mode)];
    return uint32_t(mode);
}

std::span<const StatementBinding> ExitWindowsStatementBindings() { return kBindings; }

}  // namespace tandel
