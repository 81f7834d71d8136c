// Appending a program to a copy of the runtime executable.
#include <gtest/gtest.h>

#include "compiler/appender.h"
#include "compiler_test_support.h"

namespace tandel::compiler::test {
namespace {

// Sets each byte to i * 7 + 1 modulo 256, so a shifted or overwritten byte shows up. Bytes 128-131
// are zeroed, the slot AppendToRuntime accepts as empty. The size must exceed 131.
std::vector<uint8_t> FakeRuntime(size_t size) {
    std::vector<uint8_t> runtime(size);
    for (size_t i = 0; i < size; ++i) runtime[i] = uint8_t(i * 7 + 1);
    std::fill_n(runtime.begin() + 128, 4, 0);
    return runtime;
}

// 0x1234 is stored least significant byte first, as 34 12 00 00. Every other runtime byte stays
// where it was. The program starts exactly at the old runtime size and decodes to the PRINT line
// (0xA2, x) and a line holding 0x02.
TEST(Appending, StoresTheRuntimeSizeAtOffset128AndThenTheProgram) {
    const std::vector<uint8_t> runtime = FakeRuntime(0x1234);
    const std::vector<uint8_t> program = CompileOrFail("PRINT x");
    std::string error;
    const std::optional<std::vector<uint8_t>> linked = AppendToRuntime(runtime, program, error);
    ASSERT_TRUE(linked) << error;
    ASSERT_EQ(linked->size(), runtime.size() + program.size());
    EXPECT_EQ(std::vector<uint8_t>(linked->begin() + 128, linked->begin() + 132),
              (std::vector<uint8_t>{0x34, 0x12, 0, 0}));
    EXPECT_TRUE(std::equal(runtime.begin(), runtime.begin() + 128, linked->begin()));
    EXPECT_TRUE(std::equal(runtime.begin() + 132, runtime.end(), linked->begin() + 132));
    const std::vector<uint8_t> appended(linked->begin() + 0x1234, linked->end());
    EXPECT_EQ(DecodedLines(appended), (std::vector<std::string>{"\xA2x", "\x02"}));
}

// A nonzero byte inside 128-131 is refused, and the error names that range. A 131-byte runtime is
// refused too, because it ends before the slot does.
TEST(Appending, RefusesARuntimeThatIsNotPrepared) {
    std::vector<uint8_t> alreadyLinked = FakeRuntime(400);
    alreadyLinked[130] = 1;
    std::string error;
    EXPECT_FALSE(AppendToRuntime(alreadyLinked, CompileOrFail("CLS"), error));
    EXPECT_NE(error.find("128-131"), std::string::npos);
    EXPECT_FALSE(AppendToRuntime(std::vector<uint8_t>(131), CompileOrFail("CLS"), error));
}

}  // namespace
}  // namespace tandel::compiler::test
