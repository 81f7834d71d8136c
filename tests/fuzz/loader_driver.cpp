// The program-file loader in all three stored forms: header, record lengths, the end line.
#include <algorithm>
#include <set>

#include "compiler/compile.h"
#include "fuzz_driver.h"
#include "interp/program.h"
#include "startup/loader.h"

namespace tandel::fuzz {
namespace {

// A program with procedures, an error handler, strings, numbers and labels: each kind of line
// the loader looks into.
constexpr std::string_view kSource = R"(DECLARE n&, s$, f!
FUNCTION Twice(x&)
  RETURN x& * 2
ENDPROC
ERRORPROC
  PRINT "error", &ERRNUM
ENDPROC
s$ = "Grüße" + @STR$(3.5)
n& = Twice(21)
f! = n& / 7
IF n& > 40
  PRINT s$, f!
ENDIF
END 0
)";

// The answers the loader may give to any bytes: a loaded program, one of its messages, or an
// error for a second handler procedure.
const std::set<int32_t> kFatalMessages = {902, 905, 906, 916};
const std::set<int32_t> kRaisedErrors = {152, 153};

FormatHints RecordLengths(const std::vector<uint8_t>& file) {
    FormatHints hints;
    for (size_t at = program_file::kHeaderSize; at + 2 <= file.size(); at += 2 + (file[at] | file[at + 1] << 8)) {
        hints.lengthFields.push_back({at, 2});
    }
    return hints;
}

class LoaderDriver : public FuzzDriver {
public:
    std::string_view Name() const override { return "loader"; }

    std::vector<SeedInput> Seeds() override {
        std::vector<SeedInput> seeds;
        for (program_file::Form form : {program_file::Form::Plain, program_file::Form::FProtected,
                                        program_file::Form::GProtected}) {
            compiler::Diagnostics diagnostics;
            const std::vector<uint8_t> file = compiler::CompileProgram(kSource, {form, 7}, diagnostics);
            if (!diagnostics.empty()) continue;
            seeds.push_back({std::string(file.begin(), file.end()), RecordLengths(file)});
        }
        return seeds;
    }

    std::optional<std::string> Run(const std::string& input) override {
        Program program;
        const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
        const LoadResult result = LoadProgram({bytes, input.size()}, program);
        switch (result.outcome) {
            case LoadResult::Outcome::Loaded:
                if (result.bytesConsumed > input.size()) return "read past the end of the file";
                return std::nullopt;
            case LoadResult::Outcome::FatalMessage:
                if (kFatalMessages.count(result.message)) return std::nullopt;
                break;
            case LoadResult::Outcome::RaiseError:
                if (kRaisedErrors.count(result.message)) return std::nullopt;
                break;
        }
        return "message " + std::to_string(result.message);
    }
};

}  // namespace

std::unique_ptr<FuzzDriver> MakeLoaderDriver() { return std::make_unique<LoaderDriver>(); }

}  // namespace tandel::fuzz
