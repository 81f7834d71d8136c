// The pure pieces behind the core text functions: parts between separators, leading numbers,
// number bases, Base64, scrambling and the random sequence.
#include <gtest/gtest.h>

#include <string>

#include "expr/base64_coder.h"
#include "expr/number_text.h"
#include "expr/random_numbers.h"
#include "expr/scramble_key.h"
#include "expr/separated_text.h"

namespace tandel {
namespace {

TEST(SeparatedText, CountsOverlappingSeparatorsButSplitsWithout) {
    EXPECT_EQ(CountOverlappingParts("a,b,,c", ","), 4);
    // With "aa" in "aaa" the overlapping count finds matches at offsets 0 and 1, giving three
    // parts, while the split resumes after its match and finds one, giving two.
    EXPECT_EQ(CountOverlappingParts("aaa", "aa"), 3);
    EXPECT_EQ(SplitParts("aaa", "aa").size(), 2u);
    EXPECT_EQ(CountOverlappingParts("abc", ""), 1);  // an empty separator never loops
    EXPECT_EQ(SplitParts("abc", "").size(), 1u);
}

TEST(SeparatedText, PicksPartsFromEitherEnd) {
    // A negative number counts from the end, so -1 is the last part "c"; 3 is the empty part
    // between the two commas, and 5 or -5 lie beyond the four parts and give empty text.
    EXPECT_EQ(PartAt("a,b,,c", -1, ","), "c");
    EXPECT_EQ(PartAt("a,b,,c", 3, ","), "");
    EXPECT_EQ(PartAt("a,b,,c", 2, ","), "b");
    EXPECT_EQ(PartAt("a,b,,c", 5, ","), "");
    EXPECT_EQ(PartAt("a,b,,c", -5, ","), "");
    // A separator of several characters is matched whole, so "a::b" has just the parts "a" and
    // "b".
    EXPECT_EQ(PartAt("a::b", 2, "::"), "b");
}

// One DeleteParts case: remove count parts of text starting at part n, expecting deleted.
struct PartEdit {
    const char* text;
    int32_t n;
    int32_t count;
    const char* deleted;
};

TEST(SeparatedText, DeletesPartsWithTheirSeparator) {
    // Worked cases: n=2 with count 5 runs past the end and leaves "a" without a trailing comma;
    // deleting part 3 drops the comma before it; part 4 does not exist and count 0 removes
    // nothing, so both keep the text.
    const PartEdit cases[] = {
        {"a,b,c", 2, 1, "a,c"},  {"a,b,c", 1, 1, "b,c"}, {"a,b,c", 1, 2, "c"},   {"a,b,c", 2, 5, "a"},
        {"a,b,c", 4, 1, "a,b,c"}, {"a,b,c", 3, 1, "a,b"}, {"a,b,c", 1, 3, ""},   {"a,b,c", 2, 0, "a,b,c"},
    };
    for (const PartEdit& edit : cases) {
        EXPECT_EQ(DeleteParts(edit.text, edit.n, edit.count, ","), edit.deleted) << edit.text << " " << edit.n;
    }
}

TEST(SeparatedText, InsertsAPartAtItsNumber) {
    EXPECT_EQ(InsertPart("x", "a,b", 2, ","), "a,x,b");
    EXPECT_EQ(InsertPart("x", "a,b", 1, ","), "x,a,b");
    EXPECT_EQ(InsertPart("x", "a,b", 3, ","), "a,b,x");
    // A number past the last part appends the new part with one separator, just as number 3 does.
    EXPECT_EQ(InsertPart("x", "a,b", 9, ","), "a,b,x");
}

TEST(NumberText, ReadsTheLongestLeadingNumber) {
    struct Case {
        const char* text;
        int32_t integer;
        double number;
    };
    // "$", "&" and "%" mark hexadecimal, octal and binary, so "&17" is 1*8+7=15 and "%101" is 5;
    // the integer stops at "." or "e" ("-2.5" gives -2, "1e3" gives 1) while the number reads on;
    // "$FFFFFFFF" wraps to -1 as a signed 32-bit value.
    const Case cases[] = {
        {"  $ff ", 255, 255.0}, {"&17", 15, 15.0},      {"%101", 5, 5.0},        {"12abc", 12, 12.0},
        {"1.5x", 1, 1.5},       {"3.75kg", 3, 3.75},    {"-2.5", -2, -2.5},      {"", 0, 0.0},
        {"abc", 0, 0.0},        {"inf", 0, 0.0},        {"1e3", 1, 1000.0},      {"$FFFFFFFF", -1, -1.0},
    };
    for (const Case& c : cases) {
        const TextNumber number = ReadLeadingNumber(c.text);
        EXPECT_EQ(number.integer, c.integer) << c.text;
        EXPECT_DOUBLE_EQ(number.number, c.number) << c.text;
    }
}

TEST(NumberText, WritesUnsignedDigitsInOtherBases) {
    // uint32_t(-1) is the largest unsigned value, so every hex digit is F and no minus sign
    // appears.
    EXPECT_EQ(DigitsInBase(uint32_t(-1), 16), "FFFFFFFF");
    EXPECT_EQ(DigitsInBase(5, 2), "101");
    EXPECT_EQ(DigitsInBase(0, 16), "0");
    EXPECT_EQ(DigitsInBase(8, 8), "10");
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // One input byte gives two characters plus two '=' fills, two give three plus one, and three
    // bytes fill four characters exactly; each pair is checked in both directions.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"abc", "YWJj"},
        {std::string(1, '\0'), "AA=="}, {"\xFF\xFE\xFD", "//79"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(EncodeBase64(bytes), text);
        EXPECT_EQ(DecodeBase64(text), bytes) << text;
    }
}

TEST(Base64, SkipsLineBreaksAndRefusesOtherStrangers) {
    EXPECT_EQ(DecodeBase64("Zm9v\r\nYg==\n"), "foob");
    // Spaces, tabs and line breaks are skipped, and "Yg" without its "==" still decodes to "b".
    EXPECT_EQ(DecodeBase64("Zm 9v\tYg"), "foob");  // missing fill characters are supplied
    EXPECT_EQ(DecodeBase64("Zm9v*Yg=="), std::nullopt);
    // Data after a fill character is refused, so two encoded blocks cannot simply be concatenated.
    EXPECT_EQ(DecodeBase64("Zg==Zg=="), std::nullopt);
}

TEST(ScrambleKey, RestoresTheTextWhenAppliedTwiceAndWrapsPastTheBlock) {
    const std::string block = ScrambleBlockOf("k\x03y");
    ASSERT_EQ(block.size(), ScrambleKey::kBlockSize);
    // The block's first byte is the key's first character shifted left six bits and cut to a byte,
    // keeping only its low two bits at the top.
    EXPECT_EQ(uint8_t(block[0]), uint8_t('k' << 6));
    EXPECT_EQ(uint8_t(block[1]), 0xC0);
    std::string text(40000, 'A');
    text[32767] = 'B';
    const std::string scrambled = Scrambled(text, block);
    EXPECT_NE(scrambled, text);
    // character 32768 uses the block's last byte again, like character 1
    EXPECT_EQ(uint8_t(scrambled[32767]) ^ uint8_t('B'), uint8_t(scrambled[0]) ^ uint8_t('A'));
    EXPECT_EQ(Scrambled(scrambled, block), text);
    // An empty block leaves the text as it is, and an empty key gives an empty block.
    EXPECT_EQ(Scrambled("text", ""), "text");
    EXPECT_TRUE(ScrambleBlockOf("").empty());
}

TEST(RandomNumbers, SeedZeroGivesTheSameSequenceEveryTime) {
    uint32_t seed = 0;
    std::vector<uint32_t> draws;
    for (int i = 0; i < 6; ++i) {
        // Each draw advances the seed first and then scales it into 0..99, so the fixed list pins
        // the whole sequence that starts from seed 0.
        seed = NextSeed(seed);
        draws.push_back(ScaledSeed(seed, 100));
    }
    EXPECT_EQ(draws, (std::vector<uint32_t>{0, 3, 86, 20, 27, 67}));
    // The largest seed scaled to 10 gives 9, the top of 0..9; a range of 0 gives 0, and the
    // fraction stays below 1 even for the largest seed.
    EXPECT_EQ(ScaledSeed(0xFFFFFFFFu, 10), 9u);
    EXPECT_EQ(ScaledSeed(12345, 0), 0u);
    EXPECT_LT(SeedFraction(0xFFFFFFFFu), 1.0);
}

}  // namespace
}  // namespace tandel
