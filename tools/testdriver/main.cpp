// TNDLTEST.EXE: runs the runtime, answers its dialogs, acts on its main window and writes a transcript.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "options.h"
#include "runtime_session.h"
#include "script.h"
#include "step_runner.h"
#include "transcript.h"
#include "window_watcher.h"

namespace tandel::testdriver {
namespace {

// A run that ends before its script finishes still exits with 0; 2 means a bad command line or
// script, and 3 means the transcript or the runtime could not be started.
constexpr int kExitDone = 0;
constexpr int kExitUsage = 2;
constexpr int kExitCannotRun = 3;

// This stops at the first line the script rejects and leaves Script::AddLine's message in error.
bool AddScriptLines(std::istream& lines, Script& script, std::string& error) {
    std::string line;
    while (std::getline(lines, line))
        if (!script.AddLine(line, error)) return false;
    return true;
}

bool LoadScript(const DriverOptions& options, Script& script, std::string& error) {
    if (!options.scriptPath.empty()) {
        // The UTF-8 path is opened through its UTF-16 form, so names outside the ANSI code page
        // still open.
        std::ifstream file(WideFromUtf8(options.scriptPath).c_str(), std::ios::binary);
        if (!file) {
            error = "cannot read the script " + options.scriptPath;
            return false;
        }
        if (!AddScriptLines(file, script, error)) return false;
    }
    // --answer lines are added after every line of the script file, in the order they were given.
    for (const auto& line : options.answerLines)
        if (!script.AddLine(line, error)) return false;
    return true;
}

int Fail(int exitCode, const std::string& message) {
    std::fprintf(stderr, "TNDLTEST: %s\n", message.c_str());
    return exitCode;
}

int RunDriver(const std::vector<std::string>& arguments) {
    DriverOptions options;
    std::string error;
    // The usage text is printed below the specific error.
    if (!ParseOptions(arguments, options, error)) return Fail(kExitUsage, error + "\n" + kUsage);
    Script script;
    if (!LoadScript(options, script, error)) return Fail(kExitUsage, error);
    // The transcript is opened before the runtime starts, so a runtime is never launched with
    // nowhere to write.
    Transcript transcript(options.transcriptPath);
    if (!transcript.IsOpen()) return Fail(kExitCannotRun, "cannot write the transcript " + options.transcriptPath);

    RuntimeSession session;
    if (!session.Start(options.launch, error)) return Fail(kExitCannotRun, error);
    WindowWatcher watcher(session, script.Answers(), transcript);
    StepRunner steps(session, script.Steps(), options.pictures, transcript);
    // Seconds are converted to milliseconds: the default 20 becomes 20000, and ParseSeconds caps
    // the value at 3600, giving 3600000.
    const Deadline deadline = Deadline::After(options.timeLimitSeconds * 1000);
    // Each time Run calls back, the watcher answers any dialog before the steps act, and both use
    // the deadline Run was given.
    session.Run(deadline, transcript, [&] {
        watcher.Poll(deadline);
        steps.Poll();
    });
    // Not a failure of the driver: the transcript shows what happened instead.
    if (const auto pending = steps.PendingStep())
        std::fprintf(stderr, "TNDLTEST: the run ended before step %zu of the script was done\n", *pending);
    return kExitDone;
}

}  // namespace
}  // namespace tandel::testdriver

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    // The loop starts at 1 to skip the program name, as ParseOptions expects; each argument is
    // converted from UTF-16 to UTF-8.
    for (int i = 1; i < argc; ++i) arguments.push_back(tandel::testdriver::Utf8FromWide(argv[i]));
    return tandel::testdriver::RunDriver(arguments);
}
