// The client's script: one command a line, each answered by asking the debugger interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "debugclient/debugger_exports.h"

namespace tandel::debugclient {

// The command lines of a script text, blanks trimmed; empty lines and "#" comments dropped.
std::vector<std::string> ScriptCommands(std::string_view text);

// The answer to one command line, as the debugger output shows it: "<command> -> <answer>".
std::string AnswerCommand(const DebuggerExports& exports, std::string_view command);

}  // namespace tandel::debugclient
