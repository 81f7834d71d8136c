// Executing one SQL statement on an open connection and delivering its result lines to the
// console, the item list or the result file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/odbc_library.h"

namespace tandel {

enum class SqlDestination : int32_t { Console = 0, ItemList = 1, ResultFile = 2 };

// Executes `sql`, binding `parameters` to its '?' markers in order as texts, and sets the row
// counter; `mode` is 0, 1 or 2 for a destination, anything else only counts.
void ExecuteSql(SQLHDBC connection, const std::string& sql, const std::vector<std::string>& parameters,
                int32_t mode);

}  // namespace tandel
