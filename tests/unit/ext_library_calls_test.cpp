// The fixed-library variant of the call engine: a float argument travels as the bits of an
// IEEE single, a literal as its characters, the CALLCONV setting is not consulted, and a
// missing library or function is reported by number.
#include <windows.h>

#include <string>

#include "expr/runtime_settings.h"
#include "ext/call_engine.h"
#include "expr_fixture.h"

namespace tandel {
namespace {

// The test DLL, built beside the unit tests.
std::string TestDllPath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path, length);
    directory.resize(directory.find_last_of('\\') + 1);
    return directory + "fixtures\\dll\\TNDLTDLL.DLL";
}

class LibraryCalls : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        gSettings.callConv = "PASCAL";  // would raise 297 if the variant read it
    }
    void TearDown() override { gSettings.callConv = "STDCALL"; }

    void Call(const char* library, const char* function, std::string_view arguments) {
        SetLineRest(arguments);
        CallLibraryFunction(context_, library, function);
    }
};

TEST_F(LibraryCalls, PassFloatsAsSinglesAndLiteralsAsCharacters) {
    const std::string dll = TestDllPath();
    Call(dll.c_str(), "StdSingleTimes100", "1.25");
    EXPECT_FALSE(gResult.failed);
    EXPECT_EQ(gResult.resultInt, 125);
    EXPECT_EQ(gResult.resultFloat, 125.0);
    Call(dll.c_str(), "StdLength", "\"abcd\"");
    EXPECT_EQ(gResult.resultInt, 4);
    Call(dll.c_str(), "StdDoubleTimes100", "0,1074003968");  // 2.5 as two halves: integers stay
    EXPECT_EQ(gResult.resultInt, 250);
    EXPECT_EQ(gErrors.pendingNumber, 0);
}

TEST_F(LibraryCalls, ReportMissingLibrariesAndFunctions) {
    Call("NOSUCH.DLL", "glVertex2f", "1.0,2.0");
    EXPECT_TRUE(gResult.failed);
    EXPECT_EQ(gErrors.pendingNumber, 247);
    ExprTest::SetUp();
    const std::string dll = TestDllPath();
    Call(dll.c_str(), "glNothing", "");
    EXPECT_TRUE(gResult.failed);
    EXPECT_EQ(gErrors.pendingNumber, 248);
}

}  // namespace
}  // namespace tandel
