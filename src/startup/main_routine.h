// From process entry to the first statement, and the orderly end after the last.
#pragma once

#include <string>
#include <vector>

namespace tandel {

// Sets the defaults of the entry routine (before anything else of the runtime's own).
void SetEntryDefaults();

// Locates, loads and runs the program; ends the process in every path.
[[noreturn]] void RunMainRoutine(const std::vector<std::string>& arguments);

// True when the file opens and begins with 0x20 and "KVB-TANDEL".
bool IsCandidateProgram(const std::string& path);

}  // namespace tandel
