// The writer's command line: source file, output file, form, seed, runtime to append to.
#include "command_line.h"

#include <charconv>

#include "form_encoder.h"

namespace tandel::compiler {

const std::string_view kUsage =
    "usage: TNDLCOMP source [-o output] [--form plain|F|G] [--seed N] [--append-to TNDLRUN.EXE]\n"
    "  -o output        output file (default: source name with .TDC, or .EXE with --append-to)\n"
    "  --form FORM      stored form: plain, F or G (must agree with $FORM; default plain)\n"
    "  --seed N         seed of the free header bytes and keys, 0-4294967295 (must agree with $SEED; default 0)\n"
    "  --append-to EXE  write a copy of the runtime EXE with the program appended\n";

namespace {

std::string ReplacedExtension(const std::string& path, std::string_view extension) {
    const size_t nameStart = path.find_last_of("/\\") + 1;  // npos + 1 == 0
    const size_t dot = path.find_last_of('.');
    // A dot counts only inside the file name, so "prog.src" becomes "prog.TDC", while
    // "dir.v2/prog" and ".cfg" get the extension appended.
    const size_t stemEnd = dot != std::string::npos && dot > nameStart ? dot : path.size();
    return path.substr(0, stemEnd) + std::string(extension);
}

std::optional<uint32_t> ParseSeed(std::string_view text) {
    uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // from_chars into uint32_t rejects values above 4294967295, and the end check rejects trailing
    // text such as "12x".
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return seed;
}

// Every failure is reported through `error`; the caller stops as soon as it is no longer empty.
void ApplyOption(std::string_view option, std::string_view value, CommandLine& line, std::string& error) {
    if (option == "-o") {
        line.outputPath = value;
    } else if (option == "--append-to") {
        line.runtimePath = value;
    } else if (option == "--form") {
        // On an unknown name, FormFromName leaves the form unset as well as setting the error.
        line.options.form = FormFromName(value);
        if (!line.options.form) error = "unknown form '" + std::string(value) + "' (expected plain, F or G)";
    } else if (option == "--seed") {
        line.options.seed = ParseSeed(value);
        if (!line.options.seed) error = "bad seed '" + std::string(value) + "' (expected 0 to 4294967295)";
    } else {
        error = "unknown option '" + std::string(option) + "'";
    }
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(std::span<const std::string_view> arguments, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            // Help returns at once: later arguments are ignored and no source file is required.
            line.showUsage = true;
            return line;
        }
        // Anything starting with '-', even a lone "-", is taken as an option.
        if (!argument.starts_with('-')) {
            if (!line.sourcePath.empty()) error = "more than one source file given";
            line.sourcePath = argument;
        } else if (i + 1 == arguments.size()) {
            error = "option '" + std::string(argument) + "' needs a value";
        } else {
            // ++i consumes the next argument as the value even when it begins with '-', so "-o
            // --seed" sets the output to "--seed".
            ApplyOption(argument, arguments[++i], line, error);
        }
        if (!error.empty()) return std::nullopt;
    }
    if (line.sourcePath.empty()) {
        error = "no source file given";
        return std::nullopt;
    }
    if (line.outputPath.empty()) {
        // With --append-to the default output is an executable: "prog.src" becomes "prog.EXE".
        line.outputPath = ReplacedExtension(line.sourcePath, line.runtimePath.empty() ? ".TDC" : ".EXE");
    }
    // Only the path strings as written are compared.
    if (line.outputPath == line.sourcePath) {
        error = "the output file would overwrite the source file";
        return std::nullopt;
    }
    return line;
}

}  // namespace tandel::compiler
