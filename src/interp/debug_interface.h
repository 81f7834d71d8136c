// What an external debugger may ask of the running program: the line, variable values, and
// the switch of line tracing. The runtime executable exports these answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tandel {

// Only a program that set DEBUGMODE above 0 answers.
bool DebuggerMayAsk();

// The registers are the interpreter thread's: other threads get no answers that read them.
bool OnInterpreterThread();

// NAME + " = " + value + "\r" for each scalar variable of the comma-separated list that
// exists (arrays, areas and unknown names add nothing). The names are read as CLEAR reads
// them: a bad one raises 122 and ends the report. The running statement's line rest and
// failure flag are left as they were, since a debugger calls in the middle of a statement.
std::string VariableReport(std::string_view names);

// Sets DEBUGMODE to `mode` if it was above 0, and the trace flag to DEBUGMODE = 2; returns
// the previous DEBUGMODE.
int32_t SwitchDebugMode(int32_t mode);

}  // namespace tandel
