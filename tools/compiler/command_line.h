// The writer's command line: source file, output file, form, seed, runtime to append to.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "compile.h"

namespace tandel::compiler {

struct CommandLine {
    std::string sourcePath;
    std::string outputPath;   // the source's name with ".TDC" (or ".EXE" when appending) if not given
    std::string runtimePath;  // empty: write the program file alone
    WriterOptions options;
    bool showUsage = false;
};

extern const std::string_view kUsage;

std::optional<CommandLine> ParseCommandLine(std::span<const std::string_view> arguments, std::string& error);

}  // namespace tandel::compiler
