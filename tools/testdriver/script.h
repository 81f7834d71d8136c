// The per-test script: answer rules for the runtime's dialogs and the steps done to its main window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "answer_script.h"
#include "script_steps.h"

namespace tandel::testdriver {

class Script {
public:
    // Adds one script line; blank lines and lines starting with "#" are ignored. On a malformed line
    // returns false and describes the problem in `error`.
    bool AddLine(std::string_view line, std::string& error);

    AnswerScript& Answers() { return answers_; }
    // In script order.
    const std::vector<Step>& Steps() const { return steps_; }

private:
    AnswerScript answers_;
    std::vector<Step> steps_;
};

}  // namespace tandel::testdriver
