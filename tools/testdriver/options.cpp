// The driver's command line.
#include "options.h"

#include <cstdlib>

namespace tandel::testdriver {

// This text is printed after the error for any command line that ParseOptions rejects.
const char* const kUsage =
    "usage: TNDLTEST [options] [--] RUNTIME.EXE [arguments...]\n"
    "  --script FILE        answer rules and steps, one a line (docs/transcripts.md)\n"
    "  --answer LINE        one more script line (may be repeated)\n"
    "  --out FILE           write the transcript there instead of to standard output\n"
    "  --time-limit SECONDS kill the runtime after this long (default 20)\n"
    "  --cwd DIRECTORY      working directory of the runtime\n"
    "  --pictures DIRECTORY where picture steps find NAME.bmp and write NAME.actual.bmp\n"
    "  --update-pictures    picture steps write their capture as the expected NAME.bmp\n";

namespace {

// strtoul skips leading blanks and accepts a sign, so " 5" gives 5, and "-1" wraps to a huge value
// that fails the 3600 bound; "20s" fails because end stops at 's'; "0" and "" fail because value
// is 0.
bool ParseSeconds(const std::string& text, unsigned& seconds) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value == 0 || value > 3600) return false;
    seconds = unsigned(value);
    return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& arguments, DriverOptions& options, std::string& error) {
    // next is shared by the loop and valueOf: valueOf takes the argument after the option, so
    // "--out x.txt" advances next by two.
    size_t next = 0;
    auto valueOf = [&](const std::string& option, std::string& value) {
        if (next >= arguments.size()) {
            error = option + " needs a value";
            return false;
        }
        value = arguments[next++];
        return true;
    };
    // Options end at the first argument not starting with "--", or after a lone "--", which lets
    // an executable whose name begins with "--" follow it.
    while (next < arguments.size() && arguments[next].rfind("--", 0) == 0) {
        const std::string option = arguments[next++];
        if (option == "--") break;
        // This is the only option that takes no value.
        if (option == "--update-pictures") {
            options.pictures.update = true;
            continue;
        }
        std::string value;
        // The value is taken even if it starts with "--": "--out --script" writes the transcript
        // to a file named "--script".
        if (!valueOf(option, value)) return false;
        // Repeating an option overwrites its earlier value; only --answer collects every value.
        if (option == "--script") {
            options.scriptPath = value;
        } else if (option == "--answer") {
            options.answerLines.push_back(value);
        } else if (option == "--out") {
            options.transcriptPath = value;
        } else if (option == "--pictures") {
            options.pictures.directory = value;
        } else if (option == "--cwd") {
            options.launch.workingDirectory = value;
        } else if (option == "--time-limit") {
            if (!ParseSeconds(value, options.timeLimitSeconds)) {
                error = "--time-limit wants whole seconds from 1 to 3600: " + value;
                return false;
            }
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    // At least the runtime executable must remain after the options.
    if (next >= arguments.size()) {
        error = "no runtime executable given";
        return false;
    }
    options.launch.executable = arguments[next++];
    // Every argument after the executable goes to the runtime unchanged, including ones that look
    // like driver options.
    options.launch.arguments.assign(arguments.begin() + std::ptrdiff_t(next), arguments.end());
    return true;
}

}  // namespace tandel::testdriver
