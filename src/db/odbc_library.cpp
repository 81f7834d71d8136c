// Loading the driver manager, the environment, connecting and disconnecting, error reports.
#include "db/odbc_library.h"

#include <algorithm>

#include "db/odbc_driver_text.h"
#include "expr/runtime_settings.h"
#include "interp/errors.h"
#include "interp/messages.h"
#include "interp/shutdown.h"

namespace tandel {

OdbcState gOdbc;

namespace {

constexpr size_t kMessageLength = 240;
constexpr size_t kLastErrorLength = 256;
constexpr SQLSMALLINT kCompletedStringSize = 2049;
constexpr SQLSMALLINT kDriverNameSize = 256;

// A program's handle number is the connection pointer cut to 32 bits; OpenConnection maps it back
// by comparing it against the open connections.
int32_t HandleNumber(SQLHDBC connection) { return int32_t(reinterpret_cast<intptr_t>(connection)); }

// Fetches every function named in TANDEL_ODBC_FUNCTIONS. Only when all are found do the pointers
// and the library go to gOdbc; otherwise gOdbc is left as it was.
bool LoadLibraryFunctions() {
    UniqueModule library(LoadLibraryA("ODBC32.DLL"));
    if (!library) return false;
    OdbcApi api;
    bool complete = true;
#define TANDEL_ODBC_FETCH(name)                                                                                  \
    api.name = reinterpret_cast<decltype(api.name)>(reinterpret_cast<void*>(GetProcAddress(library.Get(), #name))); \
    complete = complete && api.name;
    TANDEL_ODBC_FUNCTIONS(TANDEL_ODBC_FETCH)
#undef TANDEL_ODBC_FETCH
    if (!complete) return false;
    gOdbc.api = api;
    gOdbc.library = std::move(library);
    return true;
}

// Frees the environment and unloads the library once no connection needs them.
void ReleaseUnusedEnvironment() {
    if (!gOdbc.connections.empty()) return;
    if (gOdbc.environment) gOdbc.api.SQLFreeEnv(gOdbc.environment);
    gOdbc.environment = nullptr;
    // The pointers are cleared together with the library, so none is left pointing into the
    // unloaded module.
    gOdbc.api = OdbcApi();
    gOdbc.library.Reset();
}

// Without the driver manager's own library behind it, SQLAllocEnv answers with codes other
// than success and leaves no handle: only success counts.
bool EnsureEnvironment() {
    if (gOdbc.environment) return true;
    // A library loaded earlier is reused; otherwise it is loaded here.
    if (!gOdbc.library && !LoadLibraryFunctions()) return false;
    SQLHENV environment = nullptr;
    gOdbc.lastReturn = gOdbc.api.SQLAllocEnv(&environment);
    if (Succeeded(gOdbc.lastReturn) && environment) {
        gOdbc.environment = environment;
        RegisterShutdownStep(ShutdownStage::Odbc, ReleaseOdbc);
        return true;
    }
    // After a failed SQLAllocEnv no connection holds the library, so it is unloaded again.
    ReleaseUnusedEnvironment();
    return false;
}

// A driver whose name cannot be read counts as ANSI, and its texts pass unchanged.
DriverText TextOfDriver(SQLHDBC connection) {
    SQLCHAR name[kDriverNameSize] = {};
    SQLSMALLINT length = 0;
    if (!Succeeded(gOdbc.api.SQLGetInfo(connection, SQL_DRIVER_NAME, name, kDriverNameSize, &length))) return DriverText::Ansi;
    return DriverTextOf(reinterpret_cast<const char*>(name));
}

// Keeps the part after the last ']', dropping the bracketed prefixes; a message without ']' stays
// whole.
std::string TextAfterLastBracket(std::string_view message) {
    const size_t bracket = message.rfind(']');
    return std::string(bracket == std::string_view::npos ? message : message.substr(bracket + 1));
}

}  // namespace

SQLHDBC ConnectOdbc(const std::string& connection) {
    // SQLDBC reads 0 until a connect succeeds, so a failed connect leaves no current connection.
    gSettings.sqlDbc = 0;
    if (!EnsureEnvironment()) {
        RaiseError(501);
        return nullptr;
    }
    SQLHDBC handle = nullptr;
    gOdbc.lastReturn = gOdbc.api.SQLAllocConnect(gOdbc.environment, &handle);
    if (!Succeeded(gOdbc.lastReturn)) {
        ReportOdbcError(nullptr, nullptr);
        ReleaseUnusedEnvironment();
        return nullptr;
    }
    SQLCHAR completed[kCompletedStringSize] = {};
    SQLSMALLINT completedLength = 0;
    // A copy, because SQLDriverConnect takes a non-const buffer.
    std::string text = connection;
    // The completion mode depends on whether a connection string was given; `completed` is not
    // read afterwards.
    gOdbc.lastReturn = gOdbc.api.SQLDriverConnect(
        handle, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQLSMALLINT(text.size()), completed,
        kCompletedStringSize, &completedLength, text.empty() ? SQL_DRIVER_PROMPT : SQL_DRIVER_COMPLETE);
    if (!Succeeded(gOdbc.lastReturn)) {
        ReportOdbcError(handle, nullptr);
        // This handle never entered gOdbc.connections, so it is freed here, and
        // ReleaseUnusedEnvironment may then drop the environment.
        gOdbc.api.SQLFreeConnect(handle);
        ReleaseUnusedEnvironment();
        return nullptr;
    }
    gOdbc.connections.push_back(handle);
    // The driver's code page is looked up once per connection and kept in utf8Drivers for
    // ToDriverText and FromDriverText.
    if (TextOfDriver(handle) == DriverText::Utf8) gOdbc.utf8Drivers.push_back(handle);
    gSettings.sqlDbc = HandleNumber(handle);
    return handle;
}

// Handle 0 means no connection. A closed handle's number is no longer in the list and gives
// nullptr.
SQLHDBC OpenConnection(int32_t handle) {
    const auto found = std::find_if(gOdbc.connections.begin(), gOdbc.connections.end(),
                                    [handle](SQLHDBC connection) { return HandleNumber(connection) == handle; });
    return handle != 0 && found != gOdbc.connections.end() ? *found : nullptr;
}

void CloseConnection(SQLHDBC connection) {
    gOdbc.api.SQLDisconnect(connection);
    gOdbc.api.SQLFreeConnect(connection);
    // The handle leaves all three lists, so a later connection with the same pointer value starts
    // without a stale autocommit or UTF-8 mark.
    std::erase(gOdbc.connections, connection);
    std::erase(gOdbc.autocommitOff, connection);
    std::erase(gOdbc.utf8Drivers, connection);
    // Another connection that is current stays current.
    if (gSettings.sqlDbc == HandleNumber(connection)) gSettings.sqlDbc = 0;
    ReleaseUnusedEnvironment();
}

// nullptr counts as an ANSI driver.
bool DriverSpeaksUtf8(SQLHDBC connection) {
    return connection && std::find(gOdbc.utf8Drivers.begin(), gOdbc.utf8Drivers.end(), connection) != gOdbc.utf8Drivers.end();
}

std::string ToDriverText(SQLHDBC connection, std::string_view text) {
    return DriverSpeaksUtf8(connection) ? AnsiToUtf8(text) : std::string(text);
}

std::string FromDriverText(SQLHDBC connection, std::string_view text) {
    return DriverSpeaksUtf8(connection) ? Utf8ToAnsi(text) : std::string(text);
}

void ReleaseOdbc() {
    while (!gOdbc.connections.empty()) CloseConnection(gOdbc.connections.back());
    ReleaseUnusedEnvironment();
}

void ReportOdbcError(SQLHDBC connection, SQLHSTMT statement) {
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER nativeError = 0;
    SQLCHAR message[kMessageLength + 1] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN code = gOdbc.api.SQLError(gOdbc.environment, connection, statement, state, &nativeError, message,
                                              SQLSMALLINT(sizeof message), &length);
    // When no message can be fetched, lastError keeps its earlier text and no box appears.
    if (!Succeeded(code)) return;
    // Converted into the program's code page first, then cut to kLastErrorLength bytes.
    const std::string full = FromDriverText(connection, reinterpret_cast<const char*>(message));
    std::string text = TextAfterLastBracket(full).substr(0, kLastErrorLength);
    // At ERRORLEVEL 0 or below the error is only stored.
    if (gErrors.errorLevel > 0)
        MessageBoxA(GetFocus(), text.c_str(), MessageText(503).c_str(), MB_ICONERROR | MB_OK);
    gOdbc.lastError = std::move(text);
}

}  // namespace tandel
