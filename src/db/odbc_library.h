// The ODBC driver manager, loaded on the first connect: the functions fetched from it by name,
// the one environment and the connections the runtime opened, and the reports of its errors.
#pragma once

#include <windows.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "system/handles.h"

namespace tandel {

#define TANDEL_ODBC_FUNCTIONS(X)                                                                                 \
    X(SQLRowCount) X(SQLAllocEnv) X(SQLError) X(SQLDescribeCol) X(SQLBindCol) X(SQLFreeEnv) X(SQLAllocConnect) \
    X(SQLAllocStmt) X(SQLFreeConnect) X(SQLExecDirect) X(SQLFetch) X(SQLDisconnect) X(SQLTransact)             \
    X(SQLFreeStmt) X(SQLNumResultCols) X(SQLDriverConnect) X(SQLSetConnectOption) X(SQLBindParameter)    \
    X(SQLGetInfo)

struct OdbcApi {
#define TANDEL_ODBC_POINTER(name) decltype(&::name) name = nullptr;
    TANDEL_ODBC_FUNCTIONS(TANDEL_ODBC_POINTER)
#undef TANDEL_ODBC_POINTER
};

struct OdbcState {
    UniqueModule library;
    OdbcApi api;
    SQLHENV environment = nullptr;
    std::vector<SQLHDBC> connections;       // opened here and not yet closed
    std::vector<SQLHDBC> autocommitOff;     // those a program switched to manual commits
    std::vector<SQLHDBC> utf8Drivers;       // those whose driver takes and gives texts in UTF-8
    int32_t rowCount = 0;                   // rows fetched or affected; -1 failed, -2 no connection
    std::string lastError;
    SQLRETURN lastReturn = SQL_SUCCESS;
};

extern OdbcState gOdbc;

inline bool Succeeded(SQLRETURN code) { return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO; }

// Opens a connection and makes it the current one (the SQLDBC setting); nullptr on failure,
// after reporting it. Nothing stays allocated for a failed connect.
SQLHDBC ConnectOdbc(const std::string& connection);

// The connection a program's handle names, when the runtime opened it and it is still open.
SQLHDBC OpenConnection(int32_t handle);

// Disconnects and frees an open connection; the last one takes the environment and the library.
void CloseConnection(SQLHDBC connection);

// Texts on their way to a connection's driver and back from it (nullptr: no driver yet, ANSI).
std::string ToDriverText(SQLHDBC connection, std::string_view text);
std::string FromDriverText(SQLHDBC connection, std::string_view text);
bool DriverSpeaksUtf8(SQLHDBC connection);

// The end of the run: every connection still open is closed.
void ReleaseOdbc();

// The driver manager's error for the handles: its text after the last ']' becomes the last
// error text and, while ERRORLEVEL is above 0, is shown in a box.
void ReportOdbcError(SQLHDBC connection, SQLHSTMT statement);

}  // namespace tandel
