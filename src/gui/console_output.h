// Writing characters to the console: the write routine of the standard output device.
#pragma once

#include <string_view>

namespace tandel {

// Writes `text` as the program's standard output does: through the console in buffers of 128
// characters, pumping messages once per buffer unless FASTMODE is on or a subclass
// procedure runs. Creates the main window first.
void WriteStandardOutput(std::string_view text);

// The console's own write routine, without pumping: 7 beeps, 8 blanks the cell left of the
// cursor, 10 starts a new line, 13 is ignored, anything else is stored at the cursor and
// drawn, wrapping in the last column. Creates the main window first.
void WriteConsoleCharacters(std::string_view text);

// Moves the cursor to the start of the next row, scrolling the console up by one row when it
// is on the last one.
void ConsoleNewLine();

}  // namespace tandel
