// The program writer's three stored forms load to the same lines through the runtime's loader.
#include <gtest/gtest.h>

#include <tuple>

#include "compiler/form_encoder.h"
#include "compiler_test_support.h"

namespace tandel::compiler::test {
namespace {

namespace pf = program_file;

// Gives the bytes 0 through 255 in order. It is the decoded counterpart of AllByteValuesHex, so
// kDecoded depends on both functions walking the byte values in the same order.
std::string AllByteValues() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += char(b);
    return bytes;
}

std::string AllByteValuesHex() {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // Each byte gives two uppercase digits, high nibble first. For 171, 171 >> 4 = 10 and 171 & 15
    // = 11 give "AB", so the whole text is 512 characters.
    for (int b = 0; b < 256; ++b) hex += {kDigits[b >> 4], kDigits[b & 15]};
    return hex;
}

// Empty lines, every byte value, a target and a 21-escaped end line, with data behind it.
const std::string kSource = "CLS\n"
                            "top:\n"
                            "PRINT \"x\"\n"
                            "WHILE ->top a% < 3\n"
                            "$LINE\n"
                            "$LINE 27 " + AllByteValuesHex() + "\n"
                            "$LINE 15 02\n"
                            "PRINT \"never read\"\n";

const std::vector<std::string> kDecoded = {
    "\x90", "\x27top:", "\xA2\"x\"", std::string("\x88\x01\x00\x00\x00" "a%<3", 9), "",
    "\x27" + AllByteValues(), "\x02",
};

// Every form is combined with every seed, twelve cases in all. One seed lies above the signed
// 32-bit range.
class FormsLoadAlike : public testing::TestWithParam<std::tuple<pf::Form, uint32_t>> {};

TEST_P(FormsLoadAlike, ToTheSameLinesAndStopAtTheEndLine) {
    const auto [form, seed] = GetParam();
    const std::vector<uint8_t> file = CompileOrFail(kSource, {form, seed});
    pf::Header header;
    std::copy_n(file.begin(), header.size(), header.begin());
    // Starting at Plain means a protected form can only be reported if CheckHeader writes it.
    pf::Form checked = pf::Form::Plain;
    ASSERT_EQ(pf::CheckHeader(header, checked), pf::HeaderVerdict::Accepted);
    EXPECT_EQ(checked, form);

    LoadResult result;
    EXPECT_EQ(DecodedLines(file, &result), kDecoded);
    // The PRINT record and the writer's own end line come after the escaped end line, so stopping
    // there leaves bytes unread. Reaching the end of the file would mean the escape was not taken
    // as an end.
    EXPECT_LT(result.bytesConsumed, file.size()) << "the line after the end line must be in the file";
}

std::string FormAndSeedName(const testing::TestParamInfo<FormsLoadAlike::ParamType>& info) {
    // The array is indexed by the form's integer value, so its order must follow the enumerators.
    // For example, GProtected with seed 77 gives "G_Seed77".
    static constexpr const char* kFormNames[] = {"Plain", "F", "G"};
    return kFormNames[int(std::get<0>(info.param))] + std::string("_Seed") + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(AllForms, FormsLoadAlike,
                         testing::Combine(testing::Values(pf::Form::Plain, pf::Form::FProtected,
                                                          pf::Form::GProtected),
                                          testing::Values(0u, 1u, 77u, 4000000000u)),
                         FormAndSeedName);

TEST(ProtectedForms, StoreOtherBytesThanThePlainForm) {
    const std::string plain = AfterHeader(CompileOrFail(kSource, {pf::Form::Plain, 5}));
    const std::string f = AfterHeader(CompileOrFail(kSource, {pf::Form::FProtected, 5}));
    const std::string g = AfterHeader(CompileOrFail(kSource, {pf::Form::GProtected, 5}));
    // All three forms use the same seed. Protection keeps the length of the stored lines but must
    // change their bytes, and the F and G forms must also differ from each other.
    EXPECT_EQ(plain.size(), f.size());
    EXPECT_EQ(plain.size(), g.size());
    EXPECT_NE(plain, f);
    EXPECT_NE(plain, g);
    EXPECT_NE(f, g);
}

// The $STORED record is written without protection, yet the G-form line after it and the appended
// end line must still decode. That gives three lines.
TEST(ProtectedForms, LinesAfterAStoredRecordStillDecodeInTheGForm) {
    const std::vector<uint8_t> file = CompileOrFail("$FORM G\n$STORED 27 41 42\nPRINT x\n");
    const std::vector<std::string> lines = DecodedLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "\xA2x");
    EXPECT_EQ(lines[2], "\x02");
}

TEST(Seeds, GiveReproducibleFilesAndVaryTheHeader) {
    for (const pf::Form form : {pf::Form::Plain, pf::Form::FProtected, pf::Form::GProtected}) {
        EXPECT_EQ(MakeHeader(form, 9), MakeHeader(form, 9));
        EXPECT_NE(MakeHeader(form, 9), MakeHeader(form, 10));
    }
    // $SEED and $FORM in the source give the same bytes as passing the same options in.
    EXPECT_EQ(CompileOrFail("$SEED 3\n$FORM G\nCLS"), CompileOrFail("CLS", {pf::Form::GProtected, 3}));
}

TEST(Settings, FromSourceAndCommandLineMustAgree) {
    EXPECT_EQ(CompileOrFail("$FORM G\n$SEED 3\nCLS", {pf::Form::GProtected, 3}),
              CompileOrFail("CLS", {pf::Form::GProtected, 3}));
    Diagnostics diagnostics;
    CompileProgram("CLS\n$FORM G\n$SEED 3", {pf::Form::FProtected, 4}, diagnostics);
    ASSERT_EQ(diagnostics.size(), 2u) << Describe(diagnostics);
    EXPECT_EQ(diagnostics[0].sourceLine, 2);
    EXPECT_EQ(diagnostics[1].sourceLine, 3);
}

TEST(FForm, HeadersHaveANonZeroPerByteKey) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        EXPECT_NE(pf::PerByteKey(MakeHeader(pf::Form::FProtected, seed)), 0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tandel::compiler::test
