// Reading from the console: key codes from the key queue and whole typed lines.
#pragma once

#include <cstdint>
#include <string>

namespace tandel {

// The oldest code of the key queue, pumping messages until there is one; a caret marks the
// cursor meanwhile while the main window has the focus.
uint8_t ReadConsoleKey();

// A line typed at the cursor, echoed as it is typed, without its end: Enter ends it, and so
// does Ctrl+Z while the end-of-file check is on; backspace takes back the last character;
// other codes below 32 are skipped.
std::string ReadConsoleLine();

}  // namespace tandel
