// TNDLFUZZ.EXE: feeds the runtime's readers of outside bytes with mutated inputs.
//   TNDLFUZZ.EXE <driver|all> [--seed N] [--runs N | --seconds S] [--truncations]
//                [--corpus FOLDER] [--keep FOLDER] [--hang-ms N] [--programs FOLDER]...
// The corpus and keep folders hold a subfolder per driver: inputs that failed once run first.
// Exit code 0 when every input got a specified answer, 1 after a wrong outcome, 2 after a
// crash, a hang or a huge allocation (the input is then kept), 3 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_driver.h"
#include "fuzz_session.h"
#include "fuzz_settings.h"
#include "interp/errors.h"

namespace tandel::fuzz {

FuzzSettings gFuzzSettings;

namespace {

struct CommandLine {
    std::string driver;
    SessionOptions options;
};

bool ParseCommandLine(int argc, char** argv, CommandLine& line) {
    if (argc < 2) return false;
    line.driver = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--truncations") {
            line.options.truncations = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (option == "--seed") line.options.seed = uint32_t(std::strtoul(value, nullptr, 10));
        else if (option == "--runs") line.options.runs = std::strtoull(value, nullptr, 10);
        else if (option == "--seconds") line.options.seconds = uint32_t(std::strtoul(value, nullptr, 10));
        else if (option == "--corpus") line.options.corpusFolder = value;
        else if (option == "--keep") line.options.keepFolder = value;
        else if (option == "--programs") gFuzzSettings.programFolders.push_back(value);
        else if (option == "--hang-ms") line.options.hangMilliseconds = DWORD(std::strtoul(value, nullptr, 10));
        else return false;
    }
    if (line.options.keepFolder.empty()) line.options.keepFolder = ".";
    return true;
}

int RunDrivers(const CommandLine& line) {
    GuardProcess(line.options.hangMilliseconds);
    // Errors are recorded, not shown: a message box would wait for a click that never comes.
    gErrors.errorLevel = -2;
    bool known = false, failed = false;
    for (const auto& driver : AllDrivers()) {
        if (line.driver != "all" && line.driver != driver->Name()) continue;
        known = true;
        SessionOptions options = line.options;
        if (!options.corpusFolder.empty()) options.corpusFolder.append("\\").append(driver->Name());
        const SessionResult result = RunSession(*driver, options);
        printf("%s: %llu inputs, %llu failures\n", std::string(driver->Name()).c_str(),
               (unsigned long long)result.tried, (unsigned long long)result.failures);
        fflush(stdout);
        failed = failed || result.failures != 0;
    }
    if (!known) {
        fprintf(stderr, "unknown driver %s\n", line.driver.c_str());
        return 3;
    }
    return failed ? 1 : 0;
}

}  // namespace
}  // namespace tandel::fuzz

int main(int argc, char** argv) {
    tandel::fuzz::CommandLine line;
    if (!tandel::fuzz::ParseCommandLine(argc, argv, line)) {
        fprintf(stderr,
                "usage: TNDLFUZZ.EXE <driver|all> [--seed N] [--runs N | --seconds S] [--truncations]\n"
                "                    [--corpus FOLDER] [--keep FOLDER] [--hang-ms N] [--programs FOLDER]...\n");
        return 3;
    }
    return tandel::fuzz::RunDrivers(line);
}
