// The code page of the texts a driver takes and gives through its narrow interface. Programs
// write the ANSI code page, and most drivers agree on it with their database (PostgreSQL's
// through client_encoding in the connection string). The SQLite driver for Unix hands the
// bytes to the database unchanged, and SQLite keeps text as UTF-8: texts to and from it are
// converted.
#pragma once

#include <string>
#include <string_view>

namespace tandel {

enum class DriverText { Ansi, Utf8 };

// By the file name the driver reports for SQL_DRIVER_NAME.
DriverText DriverTextOf(std::string_view driverName);

// A character that the target cannot hold becomes '?'.
std::string AnsiToUtf8(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);

}  // namespace tandel
