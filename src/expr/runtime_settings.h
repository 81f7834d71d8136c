// SET and GET (function tokens 24 and 239) and the settings of subsystems that keep no register of their own.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "expr/function_dispatch.h"

namespace tandel {

// Settings read by subsystems still to come; NUMWIDTH, DECIMALS, ESCAPE, ERRORLEVEL,
// ONERROR, LOGFILE, FASTMODE and DEBUGMODE live with the registers of their owners.
struct RuntimeSettings {
    int32_t messageMode = 1;
    bool winProc = true;  // pass subclass messages on to the previous window procedure
    int32_t subclassDepth = 0;  // subclass runs in progress; WINPROC is valid only above 0
    std::string callConv = "STDCALL";
    int32_t randSeed = 0;
    int32_t printerDc = 0;
    int32_t sqlWidth = 1024;
    int32_t sqlDbc = 0;
    std::string sqlDel = "|";
    std::string sqlNull = "NULL";
    std::string sqlFile = "SQL.DAT";
    int32_t dbMemoWidth = 0;
    bool trueColor = true;
    int32_t autoPaint = 2;
    int32_t strWidth = 0;
    int32_t fileMode = 2;
    int32_t sqlColWidth = -1;
    std::string listDel = "|";
    bool regex = false;
    int32_t printRes = 10;
    bool sqlEmbedded = true;
    int32_t charset = -1;  // as the program gives it: -1 the system default, 1 OEM
    int32_t oglDepth = 100;
    double oglW2H = -1.0;
    int32_t picBackCol = 16777215;
    int32_t orientation = 0;
    int32_t subclassMode = 0;
    int32_t menuBackCol = -1;
    int32_t menuBorderCol = -1;
    int32_t menuIconSize = -1;
};

extern RuntimeSettings gSettings;

std::span<const FunctionBinding> SettingsBindings();

}  // namespace tandel
