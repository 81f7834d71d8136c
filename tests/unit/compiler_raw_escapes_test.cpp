// The program writer's raw escapes: exact bytes, and the malformed files tests need.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace tandel::compiler::test {
namespace {

namespace pf = program_file;

// expectedAfterHeader is the whole file past the header. It therefore shows every record,
// including any end line the writer adds.
struct StoredCase {
    const char* name;
    const char* source;
    std::string expectedAfterHeader;
};

class StoredBytes : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredBytes, AreExactlyTheRequestedOnes) {
    EXPECT_EQ(AfterHeader(CompileOrFail(GetParam().source)), GetParam().expectedAfterHeader);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredBytes,
    testing::Values(
        StoredCase{"EndLineIsAppended", "CLS", std::string("\x01\x00\x90\x01\x00\x02", 6)},
        StoredCase{"NoEndOmitsIt", "$NOEND\nCLS", std::string("\x01\x00\x90", 3)},
        StoredCase{"LinesAfterAnExplicitEnd", "CLS\n$END\nPRINT x",
                   std::string("\x01\x00\x90\x01\x00\x02\x02\x00\xA2x", 10)},
        StoredCase{"LineItems", "$NOEND\n$LINE 15 02 3*41 \"b c\" 0a0B 0*33",
                   std::string("\x0A\x00\x15\x02" "AAAb c\x0A\x0B", 12)},
        StoredCase{"EmptyLine", "$NOEND\n$LINE", std::string("\x00\x00", 2)},
        StoredCase{"StoredRecord", "$NOEND\n$STORED 27 41", std::string("\x02\x00\x27\x41", 4)},
        StoredCase{"TruncatedRecord", "$NOEND\n$BYTES 0A00 4142", std::string("\x0A\x00\x41\x42", 4)},
        StoredCase{"LoneLengthByte", "$NOEND\n$BYTES 05", std::string("\x05", 1)}),
    [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

TEST(StoredRecords, SkipTheProtectionThatLinesGet) {
    const WriterOptions fForm{pf::Form::FProtected, 2};
    // In the F form, a $STORED record keeps its bytes exactly as given. A $LINE with the same
    // bytes is stored differently.
    EXPECT_EQ(AfterHeader(CompileOrFail("$NOEND\n$STORED 27 41", fForm)), std::string("\x02\x00\x27\x41", 4));
    EXPECT_NE(AfterHeader(CompileOrFail("$NOEND\n$LINE 27 41", fForm)), std::string("\x02\x00\x27\x41", 4));
}

TEST(HeaderPatches, ReplaceTheNamedBytes) {
    const std::vector<uint8_t> file = CompileOrFail("$HEADER 12 \"ab\" FF\nCLS");
    // The patch writes "ab" and FF at offsets 12 to 14. The magic text at offsets 1 to 11 stays as
    // it was.
    EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 15), "ab\xFF");
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 12), "KVB-TANDELF");
}

TEST(Truncation, CutsTheFile) {
    EXPECT_EQ(CompileOrFail("$TRUNCATE 20\nCLS").size(), 20u);
}

struct MalformedCase {
    const char* name;
    std::string source;
    LoadResult::Outcome outcome;
    int32_t message;
};

class MalformedFiles : public testing::TestWithParam<MalformedCase> {};

// The file goes straight to LoadProgram, so the outcome and message number are the loader's own,
// with 0 when the file loads.
TEST_P(MalformedFiles, MeetTheLoaderAsIntended) {
    const MalformedCase& c = GetParam();
    Program program;
    const LoadResult result = LoadProgram(CompileOrFail(c.source), program);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.message, c.message);
}

// 32766 repeated bytes plus the token make a 32767-byte line, the longest that loads; one byte
// more gives 902. LetterX overwrites offset 11, the last letter of the magic text. GWithTwoSpaces
// puts two 0x20 bytes at offsets 20 and 21 of a G header.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFiles,
    testing::Values(
        MalformedCase{"LongestRecordLoads", "$LINE 27 32766*41", LoadResult::Outcome::Loaded, 0},
        MalformedCase{"OverlongRecord", "$LINE 27 32767*41", LoadResult::Outcome::FatalMessage, 902},
        MalformedCase{"TruncatedLastRecord", "CLS\n$NOEND\n$BYTES 0A00 4142", LoadResult::Outcome::FatalMessage, 906},
        MalformedCase{"LoneLengthByte", "CLS\n$NOEND\n$BYTES 05", LoadResult::Outcome::FatalMessage, 906},
        MalformedCase{"TwoErrorProcLines", "ERRORPROC ->3\nERRORPROC ->3", LoadResult::Outcome::RaiseError, 153},
        MalformedCase{"ShorterThanAHeader", "$NOEND\n$TRUNCATE 31", LoadResult::Outcome::FatalMessage, 905},
        MalformedCase{"WrongMagic", "$HEADER 1 \"KVB-TANDEX\"", LoadResult::Outcome::FatalMessage, 905},
        MalformedCase{"GWithTwoSpaces", "$FORM G\n$HEADER 20 2020", LoadResult::Outcome::FatalMessage, 916},
        MalformedCase{"LetterX", "$FORM F\n$HEADER 11 \"X\"", LoadResult::Outcome::FatalMessage, 916}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(MalformedFiles, AFileWithoutEndLineLoadsToItsLastLine) {
    // Without an end line the loader still accepts the file and stops after its last record.
    EXPECT_EQ(DecodedLines(CompileOrFail("CLS\n$NOEND\nPRINT x")), (std::vector<std::string>{"\x90", "\xA2x"}));
}

}  // namespace
}  // namespace tandel::compiler::test
