// The driver's command line.
#pragma once

#include <string>
#include <vector>

#include "picture_files.h"
#include "runtime_session.h"

namespace tandel::testdriver {

struct DriverOptions {
    LaunchRequest launch;
    std::string scriptPath;                // empty: no script file
    std::vector<std::string> answerLines;  // added after the script file's lines
    PictureFiles pictures;                 // directory empty: the driver's working directory
    std::string transcriptPath;            // empty: standard output
    unsigned timeLimitSeconds = 20;
};

extern const char* const kUsage;

// Arguments as UTF-8, without the program name. False with a description in `error` on a bad command line.
bool ParseOptions(const std::vector<std::string>& arguments, DriverOptions& options, std::string& error);

}  // namespace tandel::testdriver
