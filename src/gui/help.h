// Help files: classic help through WinHelp, compiled HTML help through the HTML help control.
#pragma once

#include <windows.h>

#include <string>

#include "interp/par_stack.h"

namespace tandel {

enum class HelpKind { Classic, Html };

// Which call a help request makes: classic help for a ".HLP" file (any case) with the
// command the topic chooses, otherwise a keyword look-up in compiled HTML help.
struct HelpCall {
    HelpKind kind = HelpKind::Html;
    UINT command = 0;   // WinHelp's command; unused for HTML help
    bool withTopic = false;  // the topic goes along as the keyword
};

HelpCall ChooseHelpCall(const std::string& file, const std::string& topic);

// Statement 105: help file, topic.
void StmtHelp(TParStack& context);

}  // namespace tandel
