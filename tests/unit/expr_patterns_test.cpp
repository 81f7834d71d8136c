// The '~' pattern dialect: its translation for the engine, and what the engine then finds
// in ANSI texts with CR LF line ends.
#include <gtest/gtest.h>

#include <string>

#include "expr/pattern_translation.h"
#include "expr/regex_engine.h"

namespace tandel {
namespace {

struct Translation {
    const char* pattern;
    const char* engine;  // nullptr: invalid
};

TEST(PatternTranslation, MapsTheTildeEscapes) {
    const Translation cases[] = {
        {"~d+~.~w", "\\d+\\.\\w"},
        {"a\\b", "a\\\\b"},                 // the backslash is an ordinary character
        {"(a)~1", "(a)\\g{1}"},
        {"(a)~10", "(a)\\g{1}0"},           // back reference 1, then a 0
        {"~0", "0"},
        {"~Z", "\\z"},
        {"~A~b~B", "\\A\\b\\B"},
        {"~t~n~r~f~a~e", "\\x{09}\\x{0A}\\x{0D}\\x{0C}\\x{07}\\x{1B}"},
        {"~x41~x{7e}", "\\x{41}\\x{7E}"},
        {"~z~G~K~R~h~Q~p~k~c", "zGKRhQpkc"},  // other letters stay plain
        {"[~d~]a]", "[\\d\\]a]"},
        {"[]~b]", nullptr},
        {"[^]]~b", "[^]]\\b"},
        {"[[:alpha:]~b]", nullptr},
        {"[[:alpha:]]~b", "[[:alpha:]]\\b"},
        {"[~1]", nullptr},
        {"[~A]", nullptr},
        {"abc~", nullptr},
        {"~x4", nullptr},
        {"~x{100}", nullptr},
        {"~x{}", nullptr},
        {"~xZZ", nullptr},
    };
    for (const Translation& c : cases) {
        const std::optional<std::string> translated = TranslatePattern(c.pattern);
        if (c.engine) {
            EXPECT_EQ(translated, std::string(c.engine)) << c.pattern;
        } else {
            EXPECT_EQ(translated, std::nullopt) << c.pattern;
        }
    }
}

struct Search {
    const char* pattern;
    std::string text;
    size_t start;
    PatternMatch::Outcome outcome;
    size_t offset;
    size_t length;
};

TEST(RegexEngine, FindsWhatTheDialectMeans) {
    using enum PatternMatch::Outcome;
    const Search cases[] = {
        {"~d+", "ab123c", 0, Found, 2, 3},
        {"a.c", std::string("xa\0cx", 5), 0, Found, 1, 3},  // texts may hold zero bytes
        {"b$", "ab\r\n", 0, Found, 1, 1},                   // '$' before a final CR LF
        {"(?m)^cd", "ab\r\ncd", 0, Found, 4, 2},
        {"~Z", "ab\n", 0, Found, 3, 0},                     // only at the very end
        {"(?i)\xE4", "x\xC4", 0, Found, 1, 1},              // ä matches Ä
        {"~w+", "gr\xFCn!", 0, Found, 0, 4},                // ü is a word character
        {"^b", "ab", 1, NotFound, 0, 0},                    // the start offset is no cut
        {"~bb", "ab b", 1, Found, 3, 1},
        {"(*UTF)a", "a", 0, Invalid, 0, 0},
        {"(a+)+$", std::string(28, 'a') + "b", 0, Invalid, 0, 0},  // stopped, not hanging
        {"(", "a", 0, Invalid, 0, 0},
        {"a", "abc", 4, NotFound, 0, 0},
    };
    for (const Search& c : cases) {
        const PatternMatch match = FindPattern(c.pattern, c.text, c.start);
        EXPECT_EQ(match.outcome, c.outcome) << c.pattern;
        if (c.outcome == Found) {
            EXPECT_EQ(match.offset, c.offset) << c.pattern;
            EXPECT_EQ(match.length, c.length) << c.pattern;
        }
    }
}

TEST(RegexEngine, ReplacesEveryMatchLiterally) {
    std::string result;
    ASSERT_TRUE(ReplacePattern("x*", "abc", "-", result));
    EXPECT_EQ(result, "-a-b-c-");
    ASSERT_TRUE(ReplacePattern("(~d)", "a1b22", "$1", result));
    EXPECT_EQ(result, "a$1b$1$1");
    ASSERT_TRUE(ReplacePattern("b", "abc", std::string(100, 'y'), result));
    EXPECT_EQ(result, "a" + std::string(100, 'y') + "c");
    EXPECT_FALSE(ReplacePattern("[", "abc", "-", result));
}

}  // namespace
}  // namespace tandel
