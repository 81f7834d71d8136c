// One SQL statement: execution with bound texts, result columns, result lines and their destination.
#include "db/sql_results.h"

#include <algorithm>

#include "db/sql_text.h"
#include "expr/runtime_settings.h"
#include "gui/console_output.h"
#include "gui/item_list.h"
#include "interp/errors.h"
#include "interp/messages.h"
#include "system/handles.h"

namespace tandel {

namespace {

// Every line written to the console or the result file ends with CR LF.
constexpr std::string_view kLineEnd = "\r\n";
constexpr SQLSMALLINT kColumnNameSize = 1025;
// The largest column size used for widths, so that a driver's huge or unlimited size gives no huge
// buffer.
constexpr SQLULEN kLargestColumnSize = 16777215;
// One character can take up to four bytes in UTF-8, which TextBufferSize allows for.
constexpr size_t kLongestUtf8Character = 4;

// The destructor drops the statement with SQL_DROP, so each return from ExecuteSql after a
// successful allocation frees it.
class StatementHandle {
public:
    explicit StatementHandle(SQLHSTMT handle) : handle_(handle) {}
    ~StatementHandle() { gOdbc.api.SQLFreeStmt(handle_, SQL_DROP); }
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
    SQLHSTMT Get() const { return handle_; }

private:
    SQLHSTMT handle_;
};

struct ResultColumn {
    std::string name;
    SQLSMALLINT type = 0;
    int32_t width = 0;       // the display width
    int32_t fitWidth = 0;    // the width values are padded or cut to, SQLCOLWIDTH applied
    std::vector<char> buffer;
    SQLLEN indicator = 0;
};

// Where the lines of one statement go.
class ResultLines {
public:
    explicit ResultLines(int32_t mode) : mode_(mode) {}

    bool Open() {
        // Only the result file needs opening. CREATE_ALWAYS empties an existing file, and share
        // mode 0 keeps other processes out while it is written. On failure, error 506 is raised
        // and nothing is delivered.
        if (mode_ != int32_t(SqlDestination::ResultFile)) return true;
        file_.Reset(CreateFileA(gSettings.sqlFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file_) RaiseError(506);
        return bool(file_);
    }

    // The result file holds values as they are; the other destinations line them up.
    bool Fitted() const { return mode_ != int32_t(SqlDestination::ResultFile); }

    void Write(const std::string& line) {
        // A mode that names none of the three destinations matches no case, so the line is dropped
        // while DeliverResultSet still counts the rows.
        switch (SqlDestination(mode_)) {
            case SqlDestination::Console:
                WriteStandardOutput(line);
                WriteStandardOutput(kLineEnd);
                break;
            case SqlDestination::ItemList: AppendToList(line); break;
            case SqlDestination::ResultFile: WriteToFile(std::string(line).append(kLineEnd)); break;
        }
    }

private:
    // A full list takes no more lines; the program hears of it once.
    void AppendToList(const std::string& line) {
        // After the first refused line, later lines are dropped without another warning 507.
        if (listFull_) return;
        if (gItemList.Append(line)) return;
        listFull_ = true;
        RaiseWarning(507);
    }

    void WriteToFile(const std::string& text) {
        DWORD written = 0;
        WriteFile(file_.Get(), text.data(), DWORD(text.size()), &written, nullptr);
    }

    int32_t mode_;
    UniqueFile file_;
    bool listFull_ = false;
};

// The driver reads the texts and the lengths when the statement executes. Both must stay alive and
// unmoved until then, which is why lengths is sized before the loop. An empty text still declares
// a column size of 1. Parameters are numbered from 1, in the order of the '?' markers.
bool BindParameters(SQLHSTMT statement, const std::vector<std::string>& parameters, std::vector<SQLLEN>& lengths) {
    lengths.resize(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) {
        lengths[i] = SQLLEN(parameters[i].size());
        const SQLULEN size = std::max<SQLULEN>(parameters[i].size(), 1);
        const SQLRETURN code = gOdbc.api.SQLBindParameter(
            statement, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, size, 0,
            const_cast<char*>(parameters[i].data()), lengths[i], &lengths[i]);
        if (!Succeeded(code)) return false;
    }
    return true;
}

// A negative SQLCOLWIDTH means no limit, and a limit only ever narrows. Width 30 with limit 10
// gives 10, with -1 gives 30, and with 50 gives 30.
int32_t LimitedWidth(int32_t width) {
    const int32_t limit = gSettings.sqlColWidth;
    return limit >= 0 && limit < width ? limit : width;
}

// The bytes a text of `width` characters takes from the driver, terminating zero included.
size_t TextBufferSize(SQLHDBC connection, int32_t width) {
    // Width 10 gives 41 bytes from a UTF-8 driver and 11 from any other.
    return size_t(width) * (DriverSpeaksUtf8(connection) ? kLongestUtf8Character : 1) + 1;
}

// Binary columns arrive as their bytes, the others as text with room for the terminating zero.
void DescribeAndBind(SQLHDBC connection, SQLHSTMT statement, SQLUSMALLINT number, ResultColumn& column) {
    SQLCHAR name[kColumnNameSize] = {};
    SQLSMALLINT nameLength = 0;
    SQLULEN size = 0;
    SQLSMALLINT decimals = 0;
    SQLSMALLINT nullable = 0;
    gOdbc.api.SQLDescribeCol(statement, number, name, kColumnNameSize, &nameLength, &column.type, &size, &decimals,
                             &nullable);
    column.name = FromDriverText(connection, reinterpret_cast<const char*>(name));
    const int32_t longTextWidth = std::max(gSettings.sqlWidth, 0);
    const bool binary = IsBinaryType(column.type);
    // For a binary column, size becomes the byte count from BinaryColumnBytes, which the buffer
    // then holds exactly.
    if (binary) size = BinaryColumnBytes(uint32_t(std::min(size, kLargestColumnSize)), longTextWidth);
    // A column is never narrower than its name, so the heading line fits.
    column.width = std::max(DisplayWidth(column.type, uint32_t(std::min(size, kLargestColumnSize)), longTextWidth),
                            int32_t(column.name.size()));
    column.fitWidth = LimitedWidth(column.width);
    column.buffer.assign(binary ? size_t(size) : TextBufferSize(connection, column.width), '\0');
    gOdbc.api.SQLBindCol(statement, number, binary ? SQL_C_BINARY : SQL_C_CHAR, column.buffer.data(),
                         SQLLEN(column.buffer.size()), &column.indicator);
}

// A text from a UTF-8 driver, having had room for as many characters in the widest form, is
// cut to the display width as the driver cuts a text of one byte a character.
std::string ValueText(SQLHDBC connection, const ResultColumn& column) {
    // A NULL value shows the SQLNULL setting's text.
    if (column.indicator == SQL_NULL_DATA) return gSettings.sqlNull;
    if (!IsBinaryType(column.type)) return FromDriverText(connection, column.buffer.data()).substr(0, size_t(column.width));
    // A negative indicator other than NULL takes the whole buffer. A positive one is capped at the
    // buffer size, because a driver can report more bytes than it could store.
    const size_t length = column.indicator < 0 ? column.buffer.size() : std::min(size_t(column.indicator), column.buffer.size());
    return HexText({column.buffer.data(), length});
}

// Each column's text comes from textOf and is padded or cut to fitWidth when the line is fitted.
// The delimiters are those of SQLDEL.
template <class TextOf>
std::string LineOf(const std::vector<ResultColumn>& columns, bool fitted, TextOf textOf) {
    const LineLayout layout = LayoutOfDelimiters(gSettings.sqlDel);
    std::string line;
    for (const ResultColumn& column : columns) AppendField(line, textOf(column), fitted ? column.fitWidth : kUnfitted, layout);
    return line;
}

// Writes a line of column names first, then a line of dashes for fitted destinations, then one
// line for each fetched row. The row counter, set to 0 by ExecuteSql, grows by one for each row.
void DeliverResultSet(SQLHDBC connection, SQLHSTMT statement, SQLSMALLINT columnCount, int32_t mode) {
    ResultLines lines(mode);
    if (!lines.Open()) return;
    std::vector<ResultColumn> columns(static_cast<size_t>(columnCount));
    for (SQLSMALLINT i = 0; i < columnCount; ++i) DescribeAndBind(connection, statement, SQLUSMALLINT(i + 1), columns[size_t(i)]);
    const bool fitted = lines.Fitted();
    lines.Write(LineOf(columns, fitted, [](const ResultColumn& c) { return c.name; }));
    // The dash line is always fitted, so each run of dashes is exactly its column's fitWidth.
    if (fitted) lines.Write(LineOf(columns, true, [](const ResultColumn& c) { return std::string(size_t(c.fitWidth), '-'); }));
    // Fetching stops at SQL_NO_DATA or at the first failure.
    while (Succeeded(gOdbc.api.SQLFetch(statement))) {
        lines.Write(LineOf(columns, fitted, [connection](const ResultColumn& c) { return ValueText(connection, c); }));
        ++gOdbc.rowCount;
    }
}

bool AutocommitOn(SQLHDBC connection) {
    // A connection counts as autocommit on unless SetAutocommit has put it in the autocommitOff
    // list.
    return std::find(gOdbc.autocommitOff.begin(), gOdbc.autocommitOff.end(), connection) == gOdbc.autocommitOff.end();
}

// A commit here would end a transaction the program opened with autocommit off, so that a
// later rollback undid nothing: only with autocommit on is there nothing to lose.
void ReportAffectedRows(SQLHDBC connection, SQLHSTMT statement, int32_t mode) {
    SQLLEN rows = 0;
    gOdbc.api.SQLRowCount(statement, &rows);
    const bool console = mode == int32_t(SqlDestination::Console);
    // One or more affected rows only set the counter and the console message. Zero, or -1 when the
    // driver cannot tell, gives message 505, the commit below and a counter of 0.
    if (rows >= 1) {
        gOdbc.rowCount = int32_t(rows);
        if (console) WriteStandardOutput(std::to_string(rows) + MessageText(504) + std::string(kLineEnd));
        return;
    }
    if (console) WriteStandardOutput(MessageText(505) + std::string(kLineEnd));
    if (AutocommitOn(connection)) gOdbc.api.SQLTransact(gOdbc.environment, connection, SQL_COMMIT);
    gOdbc.rowCount = 0;
}

}  // namespace

void ExecuteSql(SQLHDBC connection, const std::string& sql, const std::vector<std::string>& parameters, int32_t mode) {
    // The counter starts at 0 and is -1 after any failure reported below.
    gOdbc.rowCount = 0;
    SQLHSTMT handle = nullptr;
    gOdbc.lastReturn = gOdbc.api.SQLAllocStmt(connection, &handle);
    if (!Succeeded(gOdbc.lastReturn)) {
        ReportOdbcError(connection, nullptr);
        gOdbc.rowCount = -1;
        return;
    }
    const StatementHandle statement(handle);
    std::vector<SQLLEN> lengths;
    std::string text = ToDriverText(connection, sql);
    std::vector<std::string> driverParameters;
    for (const std::string& parameter : parameters) driverParameters.push_back(ToDriverText(connection, parameter));
    // A failed bind becomes SQL_ERROR without executing, so it is reported like a failed
    // execution.
    const bool bound = BindParameters(handle, driverParameters, lengths);
    gOdbc.lastReturn = bound ? gOdbc.api.SQLExecDirect(handle, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()))
                             : SQLRETURN(SQL_ERROR);
    // SQL_NO_DATA is no failure here, for example a statement that touched no rows, so the
    // statement goes on to the row report.
    if (!Succeeded(gOdbc.lastReturn) && gOdbc.lastReturn != SQL_NO_DATA) {
        ReportOdbcError(connection, handle);
        gOdbc.rowCount = -1;
        return;
    }
    SQLSMALLINT columnCount = 0;
    gOdbc.api.SQLNumResultCols(handle, &columnCount);
    // A statement with result columns delivers rows; any other reports its affected rows instead.
    if (columnCount > 0) {
        DeliverResultSet(connection, handle, columnCount, mode);
    } else {
        ReportAffectedRows(connection, handle, mode);
    }
    // The console gets an empty line after each statement's output.
    if (mode == int32_t(SqlDestination::Console)) WriteStandardOutput(kLineEnd);
}

}  // namespace tandel
