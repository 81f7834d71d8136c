// Helpers for the program writer's tests: compile a source text, decode a file with the loader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compile.h"
#include "interp/program.h"
#include "startup/loader.h"

namespace tandel::compiler::test {

// Writes one "line N: message" line per diagnostic, for use as failure text.
inline std::string Describe(const Diagnostics& diagnostics) {
    std::string text;
    for (const Diagnostic& diagnostic : diagnostics) {
        text += "line " + std::to_string(diagnostic.sourceLine) + ": " + diagnostic.message + "\n";
    }
    return text;
}

// A diagnostic fails the test without stopping it. The file is still returned, so the caller can
// go on checking.
inline std::vector<uint8_t> CompileOrFail(std::string_view source, const WriterOptions& options = {}) {
    Diagnostics diagnostics;
    std::vector<uint8_t> file = CompileProgram(source, options, diagnostics);
    if (!diagnostics.empty()) ADD_FAILURE() << Describe(diagnostics);
    return file;
}

// Compiles with default options and keeps only the diagnostics, for tests that expect mistakes.
inline Diagnostics DiagnosticsOf(std::string_view source) {
    Diagnostics diagnostics;
    CompileProgram(source, {}, diagnostics);
    return diagnostics;
}

// The lines as the statement loop reads them (descrambled copies), from line 1.
inline std::vector<std::string> DecodedLines(const std::vector<uint8_t>& file, LoadResult* result = nullptr) {
    // When result is given, it receives the load result even if the load fails. Lines are numbered
    // from 1 to LineCount, and each is copied into a new element.
    Program program;
    const LoadResult loaded = LoadProgram(file, program);
    if (result) *result = loaded;
    EXPECT_EQ(loaded.outcome, LoadResult::Outcome::Loaded) << "message " << loaded.message;
    std::vector<std::string> lines;
    for (int32_t i = 1; i <= program.LineCount(); ++i) program.CopyLine(i, lines.emplace_back());
    return lines;
}

// Precondition: the file holds at least kHeaderSize bytes.
inline std::string AfterHeader(const std::vector<uint8_t>& file) {
    return std::string(file.begin() + program_file::kHeaderSize, file.end());
}

}  // namespace tandel::compiler::test
