// The script's commands and how each asks the debugger interface.
#include "debugclient/debug_script.h"

#include <charconv>
#include <thread>

namespace tandel::debugclient {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A report is shown in brackets, so that an empty one differs from none at all (null).
std::string ReportAnswer(const char* report) {
    if (!report) return "none";
    std::string answer = "[";
    answer.append(report).append("]");
    return answer;
}

std::string LineAnswer(const DebuggerExports& exports, std::string_view) {
    return std::to_string(exports.debugLine());
}

std::string FileAnswer(const DebuggerExports& exports, std::string_view) {
    return ReportAnswer(exports.debugFileName());
}

std::string VarsAnswer(const DebuggerExports& exports, std::string_view names) {
    return ReportAnswer(exports.debugVarInfo(std::string(names).c_str()));
}

// What a debugger that asks from a thread of its own gets while the program runs.
std::string ThreadAnswer(const DebuggerExports& exports, std::string_view names) {
    std::string answer;
    std::thread reader([&] { answer = VarsAnswer(exports, names); });
    reader.join();
    return answer;
}

std::string ModeAnswer(const DebuggerExports& exports, std::string_view argument) {
    int32_t mode = 0;
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), mode);
    if (argument.empty() || error != std::errc{} || end != argument.data() + argument.size())
        return "needs a whole number";
    return std::to_string(exports.debugSetMode(mode));
}

struct Command {
    std::string_view word;
    std::string (*answer)(const DebuggerExports&, std::string_view argument);
};

constexpr Command kCommands[] = {
    {"line", LineAnswer},     // the line the program is at
    {"file", FileAnswer},     // the runtime's file name
    {"vars", VarsAnswer},     // the report of a comma-separated list of variable names
    {"thread", ThreadAnswer}, // the same report, asked from another thread
    {"mode", ModeAnswer},     // switches DEBUGMODE, answers the previous one
};

}  // namespace

std::vector<std::string> ScriptCommands(std::string_view text) {
    std::vector<std::string> commands;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        if (!line.empty() && line.front() != '#') commands.emplace_back(line);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return commands;
}

std::string AnswerCommand(const DebuggerExports& exports, std::string_view command) {
    const size_t wordEnd = command.find_first_of(" \t");
    const std::string_view word = command.substr(0, wordEnd);
    const std::string_view argument = wordEnd == std::string_view::npos ? "" : Trimmed(command.substr(wordEnd));
    std::string answer = "unknown command";
    for (const Command& known : kCommands)
        if (known.word == word) answer = known.answer(exports, argument);
    std::string line(command);
    line.append(" -> ").append(answer);
    return line;
}

}  // namespace tandel::debugclient
