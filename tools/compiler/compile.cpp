// The program writer from source bytes to program-file bytes: read, parse, emit.
#include "compile.h"

#include "emitter.h"
#include "parser.h"
#include "source_text.h"

namespace tandel::compiler {
namespace {

template <typename T>
T ChosenSetting(const std::optional<T>& commandLine, const std::optional<SourceSetting<T>>& source, T fallback,
                std::string_view names, Diagnostics& diagnostics) {
    // When both are given and they differ, the error is reported on the source's line, but the
    // command-line value is still returned.
    if (commandLine && source && *commandLine != source->value) {
        Report(diagnostics, source->sourceLine, std::string(names) + " say different things");
    }
    if (commandLine) return *commandLine;
    // Precedence is the command line, then the source, then the fallback.
    return source ? source->value : fallback;
}

}  // namespace

std::vector<uint8_t> CompileProgram(std::string_view sourceFile, const WriterOptions& options,
                                    Diagnostics& diagnostics) {
    // Diagnostics accumulate through splitting and parsing without stopping, so emitting still
    // runs after errors.
    const ParsedProgram program = ParseProgram(SplitSourceLines(sourceFile, diagnostics), diagnostics);
    FileSettings settings;
    settings.form = ChosenSetting(options.form, program.form, program_file::Form::Plain,
                                  "$FORM and the command line's --form", diagnostics);
    // 0u makes T deduce as uint32_t, matching options.seed.
    settings.seed = ChosenSetting(options.seed, program.seed, 0u, "$SEED and the command line's --seed", diagnostics);
    return EmitProgramFile(program, settings, diagnostics);
}

}  // namespace tandel::compiler
