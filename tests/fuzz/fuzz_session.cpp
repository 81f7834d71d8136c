/*
 * Runs one driver's session: its seeds, then the files of its corpus folder, optionally every
 * prefix of each input, then mutations of randomly chosen inputs. RunOne publishes each input in
 * gRunningInput, which the crash filter and the watcher thread set up by GuardProcess read from
 * outside the run. A crash or hang keeps the input and ends the process with code 2; a wrong
 * outcome is kept and reported, and the session goes on. GuardProcess has to be called before
 * sessions for crashes and hangs to be caught.
 */
#include "fuzz_session.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "mutator.h"

namespace tandel::fuzz {

// A number of 0 means no input is running; the watcher thread, the crash filter and the allocation
// hook all go by it.
RunningInput gRunningInput;

namespace {

// Replaced by GuardProcess from the --hang-ms option.
DWORD gHangMilliseconds = 30000;

std::string FailureFolder() { return gRunningInput.keepFolder + "\\" + gRunningInput.driverName; }

std::string FailureFileName() {
    // The process id keeps several processes that share one keep folder from overwriting each
    // other's inputs.
    return FailureFolder() + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(gRunningInput.number.load()) + ".bin";
}

// Plain Win32 calls only: the crash filter may run on what is left of an overflowed stack.
void KeepRunningInput(const std::string& fileName) {
    // Between inputs there are no bytes to keep.
    if (!gRunningInput.bytes) return;
    CreateDirectoryA(gRunningInput.keepFolder.c_str(), nullptr);
    CreateDirectoryA(FailureFolder().c_str(), nullptr);
    HANDLE file = CreateFileA(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, gRunningInput.bytes->data(), DWORD(gRunningInput.bytes->size()), &written, nullptr);
    CloseHandle(file);
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pointers) {
    char code[16];
    snprintf(code, sizeof code, "0x%08lX", pointers->ExceptionRecord->ExceptionCode);
    // Fatal, so ReportFailure ends the process with code 2 before the filter returns.
    ReportFailure("crash", code, true);
    return EXCEPTION_EXECUTE_HANDLER;
}

DWORD WINAPI WatchInputs(void*) {
    for (;;) {
        Sleep(250);
        const uint64_t number = gRunningInput.number.load();
        // The number is read again after the time check, so an input that finished and was
        // followed by another in between is not blamed. Unsigned subtraction keeps the elapsed
        // time right when the tick count wraps around.
        if (number != 0 && GetTickCount() - gRunningInput.startedTick.load() > gHangMilliseconds &&
            number == gRunningInput.number.load()) {
            ReportFailure("hang", "no answer after " + std::to_string(gHangMilliseconds) + " ms", true);
        }
    }
}

// The bytes and start tick are set before the number, because a number other than 0 tells the
// watcher that an input is running. Only std::exception is caught, as a wrong outcome.
bool RunOne(FuzzDriver& driver, const std::string& input, uint64_t number) {
    gRunningInput.bytes = &input;
    gRunningInput.startedTick = GetTickCount();
    gRunningInput.number = number;
    std::optional<std::string> problem;
    try {
        problem = driver.Run(input);
    } catch (const std::exception& escaped) {
        problem = std::string("exception escaped: ") + escaped.what();
    }
    if (problem) ReportFailure("wrong outcome", *problem, false);
    // The number goes back to 0 before the bytes are dropped, so the watcher and the filter stop
    // looking at this input first.
    gRunningInput.number = 0;
    gRunningInput.bytes = nullptr;
    return !problem;
}

std::vector<std::string> CorpusFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    // Sorted so the corpus runs in the same order each time; subfolders and other entries are
    // skipped.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// The input file is written only while an input is running; the message is printed in any case.
void ReportFailure(const std::string& kind, const std::string& detail, bool fatal) {
    const std::string fileName = FailureFileName();
    KeepRunningInput(fileName);
    printf("FAIL %s input %llu: %s (%s) -> %s\n", gRunningInput.driverName.c_str(),
           (unsigned long long)gRunningInput.number.load(), kind.c_str(), detail.c_str(), fileName.c_str());
    fflush(stdout);
    if (fatal) TerminateProcess(GetCurrentProcess(), 2);
}

void GuardProcess(DWORD hangMilliseconds) {
    gHangMilliseconds = hangMilliseconds;
    SetUnhandledExceptionFilter(OnUnhandledException);
    // No message boxes from the C runtime or the system for what the filter reports.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    CloseHandle(CreateThread(nullptr, 0, WatchInputs, nullptr, 0, nullptr));
}

SessionResult RunSession(FuzzDriver& driver, const SessionOptions& options) {
    gRunningInput.driverName = std::string(driver.Name());
    gRunningInput.keepFolder = options.keepFolder;
    SessionResult result;
    uint64_t number = 0;
    auto run = [&](const std::string& input) {
        ++result.tried;
        if (!RunOne(driver, input, ++number)) ++result.failures;
    };

    std::vector<SeedInput> seeds = driver.Seeds();
    for (const std::string& file : CorpusFiles(options.corpusFolder)) {
        std::string bytes = ReadWholeFile(file);
        run(bytes);
        seeds.push_back({std::move(bytes), {}});
    }
    // With no seeds and an empty corpus there is nothing to mutate, and Below would be asked for a
    // value below 0.
    if (seeds.empty()) return result;
    for (const SeedInput& seed : seeds) run(seed.bytes);
    if (options.truncations) {
        for (const SeedInput& seed : seeds) {
            // Lengths 0 to size − 1, so the whole seed, run above, is not repeated.
            for (size_t length = 0; length < seed.bytes.size(); ++length) run(seed.bytes.substr(0, length));
        }
    }

    Mutator mutator(options.seed);
    const ULONGLONG end = GetTickCount64() + ULONGLONG(options.seconds) * 1000;
    // Seconds win over runs; with neither given the session makes 1000 mutations.
    const uint64_t runs = options.runs || options.seconds ? options.runs : 1000;
    for (uint64_t i = 0; options.seconds ? GetTickCount64() < end : i < runs; ++i) {
        run(mutator.Mutate(seeds[mutator.Below(uint32_t(seeds.size()))]));
    }
    return result;
}

}  // namespace tandel::fuzz
