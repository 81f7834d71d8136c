// Raising problems by number and reporting them as ERRORLEVEL decides.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tandel {

struct ErrorState {
    int32_t pendingNumber = 0;
    int32_t pendingLine = 0;
    std::string pendingText;
    std::string pendingFile;  // always empty in this runtime
    int32_t lastReportKind = 0;  // 0 none, 1 warning or note, 2 error
    int32_t errorLevel = 0;  // 0 while loading; the main routine sets 1 before the first line
    bool onError = false;
    bool inErrorProcedure = false;
    std::string logFile;
    std::string reportText;
};

extern ErrorState gErrors;

void RaiseError(int32_t number, std::string_view argument = {});
void RaiseWarning(int32_t number, std::string_view argument = {});
void RaiseNote(int32_t number, std::string_view argument = {});

// Appends one line to the log file when LOGFILE is set; failures change nothing.
void AppendLogLine(std::string_view line);

// Sends a line to the debugger output.
void DebugOutput(std::string_view line);

}  // namespace tandel
