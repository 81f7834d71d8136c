// The script's answer rules: how to answer each message box and file dialog the runtime shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel::testdriver {

// For a message box: the button to press. For a file dialog: the file name to type, none to cancel.
// For the runtime's own dialogs and the colour, folder and print dialogs: a verb ("ok", "cancel",
// "text", "pick", "index", "double", "rgb") and its argument as the script wrote it.
struct Answer {
    int buttonId = 0;
    std::optional<std::string> fileName;
    std::string verb;
    std::string argument;
};

class AnswerScript {
public:
    // Adds the rule of a script line "<window kind> <rest>", the rest being "[<title part>] -> <answer>".
    // On a malformed rule returns false and describes the problem in `error`.
    bool AddRule(std::string_view windowKind, std::string_view rest, std::string& error);

    // Each rule answers one window: the first unused rule for this kind of window ("box", "open",
    // "save") whose text occurs in the window's title, compared as the transcript writes it.
    // nullopt: no rule matched.
    std::optional<Answer> Take(std::string_view windowKind, std::string_view title);

private:
    struct Rule {
        std::string windowKind;
        std::string titlePart;  // empty: any title
        Answer answer;
        bool used = false;
    };

    std::vector<Rule> rules_;
};

}  // namespace tandel::testdriver
