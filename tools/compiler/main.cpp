// TNDLCOMP: writes a Tandel source file as a program file, or appends it to a copy of the runtime.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "appender.h"
#include "command_line.h"
#include "compile.h"

namespace {

using namespace tandel::compiler;

constexpr int kFailure = 1;

// Binary mode keeps the bytes exactly as stored, with no newline translation. Nothing is returned
// only when the file cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An existing file is truncated. Success comes from the stream state after flush, which covers
// both a failed open and a failed write.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out.flush());
}

// Prints "where: message" on stderr and returns the failure status, so callers can return its
// result directly.
int Fail(const std::string& where, const std::string& message) {
    std::cerr << where << ": " << message << '\n';
    return kFailure;
}

// Reads the runtime named on the command line and passes its bytes, with the compiled program, to
// AppendToRuntime. On any failure `error` holds the reason and nothing is returned.
std::optional<std::vector<uint8_t>> LinkedWithRuntime(const CommandLine& line, const std::vector<uint8_t>& program,
                                                      std::string& error) {
    const std::optional<std::string> runtime = ReadWholeFile(line.runtimePath);
    if (!runtime) {
        error = "cannot read";
        return std::nullopt;
    }
    const std::span<const uint8_t> runtimeBytes(reinterpret_cast<const uint8_t*>(runtime->data()), runtime->size());
    return AppendToRuntime(runtimeBytes, program, error);
}

int Run(const CommandLine& line) {
    const std::optional<std::string> source = ReadWholeFile(line.sourcePath);
    if (!source) return Fail(line.sourcePath, "cannot read");
    Diagnostics diagnostics;
    // Every diagnostic is printed, with the source path and its source line, before the run gives
    // up. One run therefore reports all the problems found.
    std::vector<uint8_t> output = CompileProgram(*source, line.options, diagnostics);
    for (const Diagnostic& diagnostic : diagnostics) {
        std::cerr << line.sourcePath << ':' << diagnostic.sourceLine << ": " << diagnostic.message << '\n';
    }
    // Any diagnostic fails the run, and no output file is written.
    if (!diagnostics.empty()) return kFailure;
    // Without a runtime path the program file itself is the output. With one, the output is the
    // runtime's bytes with the program appended.
    if (!line.runtimePath.empty()) {
        std::string error;
        std::optional<std::vector<uint8_t>> linked = LinkedWithRuntime(line, output, error);
        if (!linked) return Fail(line.runtimePath, error);
        output = std::move(*linked);
    }
    if (!WriteWholeFile(line.outputPath, output)) return Fail(line.outputPath, "cannot write");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<CommandLine> line = ParseCommandLine(arguments, error);
    if (!line) {
        std::cerr << "TNDLCOMP: " << error << '\n' << kUsage;
        return kFailure;
    }
    if (line->showUsage) {
        std::cout << kUsage;
        return 0;
    }
    return Run(*line);
}
