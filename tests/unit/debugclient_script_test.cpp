// The debugger client's script: command lines read from the text, each answered through the
// debugger interface it was given (here a stand-in that records what it was asked).
#include "debugclient/debug_script.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <utility>

namespace tandel::debugclient {
namespace {

struct StandIn {
    DWORD thread = GetCurrentThreadId();
    int32_t mode = 1;
    std::string lastNames;
    DWORD askedOn = 0;
    std::string report;
};
StandIn gStandIn;

int32_t __stdcall StandInLine() { return 42; }
const char* __stdcall StandInFileName() { return "Runtime"; }
// Like the runtime: no report off the asking thread, and none for an unknown name.
const char* __stdcall StandInVarInfo(const char* names) {
    gStandIn.lastNames = names;
    gStandIn.askedOn = GetCurrentThreadId();
    if (GetCurrentThreadId() != gStandIn.thread || gStandIn.lastNames == "nope%") return nullptr;
    gStandIn.report = gStandIn.lastNames.empty() ? "" : "got " + gStandIn.lastNames;
    return gStandIn.report.c_str();
}
int32_t __stdcall StandInSetMode(int32_t mode) { return std::exchange(gStandIn.mode, mode); }

constexpr DebuggerExports kStandIn{StandInLine, StandInFileName, StandInVarInfo, StandInSetMode};

TEST(DebugClientScript, CommandLinesAreTrimmedWithoutBlankOrCommentLines) {
    EXPECT_EQ(ScriptCommands("line\r\n\n  # a note\n\t vars a%, b$  \r\nmode 2"),
              (std::vector<std::string>{"line", "vars a%, b$", "mode 2"}));
    EXPECT_TRUE(ScriptCommands("").empty());
    EXPECT_TRUE(ScriptCommands(" \r\n#line\n").empty());
}

TEST(DebugClientScript, EachCommandAsksItsExportAndEchoesItself) {
    gStandIn = StandIn{};
    const struct {
        const char* command;
        const char* answer;
    } cases[] = {
        {"line", "line -> 42"},
        {"file", "file -> [Runtime]"},
        {"vars a%,  b$ ", "vars a%,  b$  -> [got a%,  b$]"},
        {"vars", "vars -> []"},
        {"vars nope%", "vars nope% -> none"},
        {"thread a%", "thread a% -> none"},
        {"mode 2", "mode 2 -> 1"},
        {"mode -1", "mode -1 -> 2"},
        {"mode", "mode -> needs a whole number"},
        {"mode x", "mode x -> needs a whole number"},
        {"mode 2x", "mode 2x -> needs a whole number"},
        {"lines", "lines -> unknown command"},
        {"jump 3", "jump 3 -> unknown command"},
    };
    for (const auto& known : cases) EXPECT_EQ(AnswerCommand(kStandIn, known.command), known.answer);
    EXPECT_EQ(gStandIn.mode, -1) << "a refused mode must not reach the interface";
}

TEST(DebugClientScript, OnlyTheThreadCommandAsksFromAnotherThread) {
    gStandIn = StandIn{};
    AnswerCommand(kStandIn, "vars a%");
    EXPECT_EQ(gStandIn.askedOn, GetCurrentThreadId());
    AnswerCommand(kStandIn, "thread b%");
    EXPECT_NE(gStandIn.askedOn, GetCurrentThreadId());
    EXPECT_EQ(gStandIn.lastNames, "b%");
}

TEST(DebugClientScript, ModulesWithoutTheWholeInterfaceGiveNone) {
    // The test program itself exports nothing; kernel32 exports much, but none of these.
    for (const HMODULE module : {HMODULE{}, GetModuleHandleA(nullptr), GetModuleHandleA("kernel32.dll")})
        EXPECT_FALSE(FindDebuggerExports(module).has_value());
}

}  // namespace
}  // namespace tandel::debugclient
