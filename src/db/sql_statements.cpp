// ODBCCONNECT, SQL with its pseudo statements and host variables, DISCONNECT, and the ODBC
// system variables.
#include "db/sql_statements.h"

#include <optional>

#include "db/odbc_library.h"
#include "db/sql_results.h"
#include "db/sql_text.h"
#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {

namespace {

// The row counter of a pseudo statement that found no open connection to act on.
constexpr int32_t kNoConnection = -2;

struct PseudoStatement {
    std::string_view text;
    SQLRETURN (*run)(SQLHDBC connection);
};

SQLRETURN Commit(SQLHDBC connection) { return gOdbc.api.SQLTransact(gOdbc.environment, connection, SQL_COMMIT); }
SQLRETURN Rollback(SQLHDBC connection) { return gOdbc.api.SQLTransact(gOdbc.environment, connection, SQL_ROLLBACK); }

// The autocommitOff list changes only when the driver accepts the option. Erasing first keeps at
// most one entry for each connection, and switching on leaves it out.
SQLRETURN SetAutocommit(SQLHDBC connection, bool on) {
    const SQLRETURN code = gOdbc.api.SQLSetConnectOption(connection, SQL_AUTOCOMMIT, on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
    if (!Succeeded(code)) return code;
    std::erase(gOdbc.autocommitOff, connection);
    if (!on) gOdbc.autocommitOff.push_back(connection);
    return code;
}

SQLRETURN AutocommitOff(SQLHDBC connection) { return SetAutocommit(connection, false); }
SQLRETURN AutocommitOn(SQLHDBC connection) { return SetAutocommit(connection, true); }

// Matched by exact, case-sensitive text after FindPseudoStatement trims the blanks.
constexpr PseudoStatement kPseudoStatements[] = {
    {"#COMMIT", Commit},
    {"#ROLLBACK", Rollback},
    {"#AUTOCOMMIT_OFF", AutocommitOff},
    {"#AUTOCOMMIT_ON", AutocommitOn},
};

const PseudoStatement* FindPseudoStatement(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return nullptr;
    // Only spaces are trimmed, from both ends: "  #COMMIT " matches, while "#commit" or a tab
    // before it does not. A text of spaces alone matches nothing.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    for (const PseudoStatement& pseudo : kPseudoStatements)
        if (pseudo.text == text) return &pseudo;
    return nullptr;
}

// Without an open connection the driver manager is not even asked.
void RunPseudoStatement(const PseudoStatement& pseudo) {
    const SQLHDBC connection = OpenConnection(gSettings.sqlDbc);
    if (!connection) {
        gOdbc.rowCount = kNoConnection;
        return;
    }
    gOdbc.lastReturn = pseudo.run(connection);
    // The counter takes the driver's return code itself, so it is 0 after a plain success.
    gOdbc.rowCount = gOdbc.lastReturn;
}

// The value of a host-variable reference: a number as STR$ writes it.
std::optional<std::string> ReferenceValue(const TParStack& context, const std::string& reference) {
    // The reference is evaluated as if it were the rest of the line. The statement's own rest is
    // put back before the failure check, so the caller keeps reading from where it was.
    const std::string_view statementRest = gInterpreter.lineRest;
    gInterpreter.lineRest = reference;
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    gInterpreter.lineRest = statementRest;
    if (gResult.failed) return std::nullopt;
    // A string reference gives its text; any other gives its number as text, as a float or as an
    // integer depending on the result type.
    if (IsStringReference(reference)) return gResult.Text();
    std::string text;
    if (gResult.resultType == ValueType::Float) {
        FormatFloat(gResult.resultFloat, text);
    } else {
        FormatInteger(gResult.resultInt, text);
    }
    return text;
}

struct PreparedSql {
    std::string text;
    std::vector<std::string> parameters;
};

// String values travel as bound parameters, so that a quote in them can neither break the
// statement nor change what it does; numbers are pasted as their text.
std::optional<PreparedSql> PrepareSql(const TParStack& context, const std::string& sql) {
    // With embedded references off, the text goes to the driver unchanged and without parameters.
    if (!gSettings.sqlEmbedded) return PreparedSql{sql, {}};
    const std::optional<std::vector<SqlPiece>> pieces = SplitHostReferences(sql);
    if (!pieces) {
        RaiseError(279);
        return std::nullopt;
    }
    PreparedSql prepared;
    // Pieces keep their order, and each string value is pushed as its '?' is written, so binding
    // by position meets the right marker. A numeric value of 3 becomes the text 3 in the
    // statement.
    for (const SqlPiece& piece : *pieces) {
        if (!piece.reference) {
            prepared.text += piece.text;
            continue;
        }
        std::optional<std::string> value = ReferenceValue(context, piece.text);
        if (!value) return std::nullopt;
        if (IsStringReference(piece.text)) {
            prepared.text += '?';
            prepared.parameters.push_back(std::move(*value));
        } else {
            prepared.text += *value;
        }
    }
    return prepared;
}

// Token 123: SQL text [, mode].
void StmtSql(TParStack& context) {
    // Whether a mode follows is checked first, so that the text's evaluation stops at the comma.
    const bool withMode = AnotherArgumentFollows();
    EvaluateExpression(context, withMode ? ',' : kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return;
    const std::string sql = gResult.Text();
    int32_t mode = 0;
    if (withMode && !ReadIntegers(context, {&mode}, kToLineEnd)) return;
    // Pseudo statements are matched before host references are expanded and ignore any mode.
    if (const PseudoStatement* pseudo = FindPseudoStatement(sql)) return RunPseudoStatement(*pseudo);
    const SQLHDBC connection = OpenConnection(gSettings.sqlDbc);
    if (!connection) return RaiseError(500);
    const std::optional<PreparedSql> prepared = PrepareSql(context, sql);
    if (!prepared) return;
    ExecuteSql(connection, prepared->text, prepared->parameters, mode);
}

// Token 124: [connection handle]. A handle the runtime did not open, or closed already, is
// refused: disconnecting it would free the environment under a live connection.
void StmtOdbcDisconnect(TParStack& context) {
    int32_t handle = gSettings.sqlDbc;
    // Without an argument, the current SQLDBC connection is closed.
    if (ArgumentPresent(gInterpreter.lineRest) && !ReadIntegers(context, {&handle}, kToLineEnd)) return;
    if (handle == 0) return RaiseError(500);
    // Before any connection exists there is no environment, and nothing to close.
    if (!gOdbc.environment) return;
    const SQLHDBC connection = OpenConnection(handle);
    if (!connection) return RaiseError(500);
    CloseConnection(connection);
}

// Token 125: connection string.
void FuncOdbcConnect(const TParStack& context, bool& handled) {
    std::string connection;
    // handled is set only after the connection string has been read.
    if (!ReadText(context, connection)) return;
    GiveLongResult(int32_t(reinterpret_cast<intptr_t>(ConnectOdbc(connection))));
    handled = true;
}

// The system variables copy their value into the result registers: the row counter, the SQLDBC
// setting, the environment handle as an integer and the last error text.
void RowCounter() { gResult.resultInt = gOdbc.rowCount; }
void CurrentConnection() { gResult.resultInt = gSettings.sqlDbc; }
void Environment() { gResult.resultInt = int32_t(reinterpret_cast<intptr_t>(gOdbc.environment)); }
void LastError() { gResult.Text() = gOdbc.lastError; }

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::OdbcConnect, FuncOdbcConnect},
};

constexpr StatementBinding kStatements[] = {
    {StatementToken::Sql, StmtSql},
    {StatementToken::OdbcDisconnect, StmtOdbcDisconnect},
};

constexpr SystemVariableBinding kVariables[] = {
    {SystemVariableToken::SqlRowCount, RowCounter},
    {SystemVariableToken::OdbcConnection, CurrentConnection},
    {SystemVariableToken::OdbcEnvironment, Environment},
    {SystemVariableToken::OdbcError, LastError},
};

}  // namespace

// The tables reach the interpreter as spans over the constant arrays above.
std::span<const FunctionBinding> OdbcFunctionBindings() { return kFunctions; }
std::span<const StatementBinding> OdbcStatementBindings() { return kStatements; }
std::span<const SystemVariableBinding> OdbcSystemVariables() { return kVariables; }

}  // namespace tandel
