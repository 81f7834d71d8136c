// Regular-expression search and replacement over ANSI texts, with the '~' escape dialect.
#include "expr/regex_engine.h"

#include <pcre2.h>

#include <clocale>
#include <deque>
#include <memory>
#include <string>

#include "expr/pattern_translation.h"

namespace tandel {
namespace {

// Catastrophic backtracking ("(a+)+$" on a long run of a's) ends as a failed search after
// this much work instead of stalling the program.
constexpr uint32_t kMatchLimit = 1000000;
constexpr uint32_t kDepthLimit = 10000;
constexpr size_t kCachedPatterns = 32;

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct CompileContextDeleter {
    void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};
struct MatchContextDeleter {
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};
using UniqueCode = std::unique_ptr<pcre2_code, CodeDeleter>;
using UniqueMatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// Character tables of the user's ANSI code page, so that case-free matching and '~w' know the
// accented letters; the C library's locale is put back at once.
const uint8_t* CodePageTables() {
    static const uint8_t* const tables = [] {
        const std::string previous = std::setlocale(LC_CTYPE, nullptr);
        std::setlocale(LC_CTYPE, "");
        const uint8_t* made = pcre2_maketables(nullptr);
        std::setlocale(LC_CTYPE, previous.c_str());
        return made;
    }();
    return tables;
}

struct Engine {
    std::unique_ptr<pcre2_compile_context, CompileContextDeleter> compileContext{pcre2_compile_context_create(nullptr)};
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> matchContext{pcre2_match_context_create(nullptr)};
    struct Cached {
        std::string pattern;
        UniqueCode code;  // null: the pattern is invalid
    };
    std::deque<Cached> cache;

    Engine() {
        pcre2_set_character_tables(compileContext.get(), CodePageTables());
        // Texts end their lines with CR LF, which the default newline would not see as one.
        pcre2_set_newline(compileContext.get(), PCRE2_NEWLINE_ANYCRLF);
        pcre2_set_match_limit(matchContext.get(), kMatchLimit);
        pcre2_set_depth_limit(matchContext.get(), kDepthLimit);
    }

    UniqueCode Compile(std::string_view pattern) const {
        const std::optional<std::string> translated = TranslatePattern(pattern);
        if (!translated) return nullptr;
        int error = 0;
        PCRE2_SIZE errorOffset = 0;
        // Texts are ANSI bytes: a "(*UTF)" in a pattern must not switch the engine to UTF-8.
        return UniqueCode(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated->data()), translated->size(),
                                        PCRE2_NEVER_UTF, &error, &errorOffset, compileContext.get()));
    }

    const pcre2_code* CodeOf(std::string_view pattern) {
        for (const Cached& cached : cache) {
            if (cached.pattern == pattern) return cached.code.get();
        }
        if (cache.size() == kCachedPatterns) cache.pop_back();
        cache.push_front({std::string(pattern), Compile(pattern)});
        return cache.front().code.get();
    }
};

Engine& TheEngine() {
    static Engine engine;
    return engine;
}

PCRE2_SPTR Bytes(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

}  // namespace

PatternMatch FindPattern(std::string_view pattern, std::string_view text, size_t start) {
    PatternMatch match;
    Engine& engine = TheEngine();
    const pcre2_code* code = engine.CodeOf(pattern);
    if (!code) return {PatternMatch::Outcome::Invalid};
    if (start > text.size()) return match;
    UniqueMatchData data(pcre2_match_data_create_from_pattern(code, nullptr));
    const int found = pcre2_match(code, Bytes(text), text.size(), start, 0, data.get(), engine.matchContext.get());
    if (found == PCRE2_ERROR_NOMATCH) return match;
    if (found < 0) return {PatternMatch::Outcome::Invalid};
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
    return {PatternMatch::Outcome::Found, vector[0], vector[1] - vector[0]};
}

bool ReplacePattern(std::string_view pattern, std::string_view text, std::string_view replacement,
                    std::string& result) {
    Engine& engine = TheEngine();
    const pcre2_code* code = engine.CodeOf(pattern);
    if (!code) return false;
    constexpr uint32_t kOptions =
        PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::string out(text.size() + replacement.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int done = pcre2_substitute(code, Bytes(text), text.size(), 0, kOptions, nullptr,
                                          engine.matchContext.get(), Bytes(replacement), replacement.size(),
                                          reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (done >= 0) {
            out.resize(length);
            result = std::move(out);
            return true;
        }
        if (done != PCRE2_ERROR_NOMEMORY) return false;
        out.resize(length);  // the length the whole result needs
    }
    return false;
}

}  // namespace tandel
