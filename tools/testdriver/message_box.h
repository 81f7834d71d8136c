// Reading a message box of the runtime: caption, text, icon and buttons.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "deadline.h"

namespace tandel::testdriver {

struct MessageBoxContent {
    std::string caption;      // UTF-8, unescaped
    std::string text;         // UTF-8, unescaped
    std::string icon;         // as IdentifyBoxIcon names it
    std::vector<int> buttons;  // control ids, left to right
};

// A dialog is a message box when it has the message text static (id 0xFFFF).
bool IsMessageBox(HWND dialog);
MessageBoxContent ReadMessageBox(HWND box, const Deadline& deadline);

}  // namespace tandel::testdriver
