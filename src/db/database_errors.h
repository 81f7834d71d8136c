// The database error state: the engine's failures, mapped to the numbers the DB sub-commands report.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tandel {

struct DatabaseErrorState {
    int32_t number = 0;  // the mapped number; 0 none
    std::string detail;  // ": " and the engine's text, or "!"
};

extern DatabaseErrorState gDatabaseError;

struct MappedDatabaseError {
    int32_t number;
    std::string detail;
};

// Engine numbers: the system's I/O codes, 100 record or block missing, 157 not a table,
// 501 numeric key text, 601 key expression, 602-605 fields, 800-803 definitions, 901-902 index.
MappedDatabaseError MapEngineError(int32_t engineNumber, std::string_view text);

void ClearDatabaseError();
void SetEngineError(int32_t engineNumber, std::string_view text);
bool DatabaseErrorPending();

enum class IoStep { Read, Write, Seek, Reset };

// An I/O failure names the file and the step; it never hides an error already pending.
void RecordIoFailure(DWORD code, std::string_view fileName, IoStep step);

}  // namespace tandel
