// Runs one driver over its inputs and catches what the driver itself cannot report: a crash,
// an input that never finishes, an allocation out of all proportion to the input.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_driver.h"

namespace tandel::fuzz {

struct SessionOptions {
    uint32_t seed = 1;
    uint64_t runs = 0;         // random mutations; 0 with `seconds` 0 means 1000
    uint32_t seconds = 0;      // run mutations for this long instead of a count
    bool truncations = false;  // also every truncation of every seed
    std::string corpusFolder;  // earlier failures, run as they are before anything else
    std::string keepFolder;    // failing inputs are written here
    DWORD hangMilliseconds = 30000;
};

// What the watchdog and the crash filter read: the input now running.
struct RunningInput {
    std::atomic<uint64_t> number{0};  // 0 while none runs
    std::atomic<DWORD> startedTick{0};
    const std::string* bytes = nullptr;
    std::string driverName;
    std::string keepFolder;
};

extern RunningInput gRunningInput;

// Writes the running input to the keep folder and prints why; never returns for `fatal`.
void ReportFailure(const std::string& kind, const std::string& detail, bool fatal);

struct SessionResult {
    uint64_t tried = 0;
    uint64_t failures = 0;
};

SessionResult RunSession(FuzzDriver& driver, const SessionOptions& options);

// Starts the watchdog thread and the crash filter once per process.
void GuardProcess(DWORD hangMilliseconds);

}  // namespace tandel::fuzz
