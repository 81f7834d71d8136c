// SET and GET: one table row a setting, naming its storage, evaluation mode and what storing adds.
#include "expr/runtime_settings.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <variant>

#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/expression_settings.h"
#include "expr/result_registers.h"
#include "db/table_slots.h"
#include "graphics/drawing_objects.h"
#include "interp/errors.h"
#include "interp/label_search.h"
#include "interp/procedures.h"
#include "interp/registers.h"

namespace tandel {

// The storage behind most SET and GET rows; the other rows point into gErrors, gInterpreter and
// gExpressionSettings.
RuntimeSettings gSettings;

namespace {

constexpr int32_t kOnlyInSubclassProc = 154;
constexpr int32_t kInvalidFunctionValue = 200;
constexpr int32_t kUnknownSetting = 262;
constexpr int32_t kUnknownCallConv = 297;
constexpr int32_t kMaxDecimals = 35;
constexpr int32_t kMaxMemoWidth = 255;
// A request for 255 is stored as 1 by SameOemRequest.
constexpr int32_t kOemCharsetNumber = 255;  // OEM_CHARSET: the same request as 1

using SettingTarget = std::variant<int32_t*, bool*, std::string*, double*>;
using SettingValue = std::variant<int32_t, bool, std::string, double>;

// The kind of pointer in `target` decides how Store reads gResult and how Report gives the value
// back. `mode` is passed to EvaluateExpression for the new value.
struct SettingRow {
    std::string_view name;
    SettingTarget target;
    EvalMode mode = EvalMode::AnyType;
    void (*adjust)() = nullptr;      // shapes the evaluated value in gResult before it is stored
    void (*afterStore)() = nullptr;  // what storing sets off
    // When set, the row is refused unless gSettings.subclassDepth is above 0.
    bool onlyInSubclassRun = false;
};

// Caps only from above, so 40 becomes 35 and negative values stay as they are.
void CapDecimals() { gResult.resultInt = std::min(gResult.resultInt, kMaxDecimals); }
void CapMemoWidth() { gResult.resultInt = std::min(gResult.resultInt, kMaxMemoWidth); }
// Keeps the low 8 bits: 0x1FF becomes 0xFF.
void KeepLowByte() { gResult.resultInt &= 0xFF; }
void KeepTwoCharacters() { gResult.Text().resize(std::min<size_t>(gResult.Text().size(), 2)); }
void DefaultSqlFile() {
    if (gResult.Text().empty()) gResult.Text() = "SQL.DAT";
}
// Any value other than off and the strict mode means on.
void ShapeEscapeMode() {
    // 0 and 2 stay, and every other value becomes 1, so 5 and -1 both become 1.
    if (gResult.resultInt != 0 && gResult.resultInt != 2) gResult.resultInt = 1;
}
void SameOemRequest() {
    if (gResult.resultInt == kOemCharsetNumber) gResult.resultInt = 1;
}

// An unknown convention is stored nonetheless, so every later DLL call raises 297 as well.
void CheckCallConv() {
    // The text is upper-cased in gResult itself, so "cdecl" is stored as "CDECL".
    UpperAsciiLetters(gResult.Text());
    // RaiseError does not set gResult.failed here, so FuncSet still stores the value.
    if (gResult.Text() != "STDCALL" && gResult.Text() != "CDECL")
        RaiseError(kUnknownCallConv, gResult.Text());
}

void CheckAutoPaint() {
    // Only warns: an out-of-range value is still stored.
    if (gResult.resultInt < 0 || gResult.resultInt > 2) RaiseWarning(kInvalidFunctionValue);
}

// The long date of the log header: weekday, ", der ", day, ". ", month name, year.
std::string LongDate(const SYSTEMTIME& now) {
    // Indexed by SYSTEMTIME's wDayOfWeek, where 0 is Sunday; the months are indexed by wMonth - 1,
    // because wMonth runs from 1 to 12.
    static constexpr const char* kWeekdays[] = {"Sonntag",  "Montag",  "Dienstag", "Mittwoch",
                                                "Donnerstag", "Freitag", "Samstag"};
    static constexpr const char* kMonths[] = {"Januar", "Februar", "M\xE4rz",   "April",
                                              "Mai",    "Juni",    "Juli",      "August",
                                              "September", "Oktober", "November", "Dezember"};
    // The day and year are written without leading zeros.
    return std::string(kWeekdays[now.wDayOfWeek]) + ", der " + std::to_string(now.wDay) + ". " +
           kMonths[now.wMonth - 1] + " " + std::to_string(now.wYear);
}

// Runs after LOGFILE is stored, so the header goes to the new log. It writes four lines: a blank,
// a rule of 53 dashes, the date with the time, and the rule again. Nothing is written when the log
// name is empty.
void WriteLogHeader() {
    if (gErrors.logFile.empty()) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    // "HH:MM" takes 5 characters and the terminator one more, which fits in 8.
    char time[8];
    std::snprintf(time, sizeof time, "%02u:%02u", now.wHour, now.wMinute);
    const std::string rule(53, '-');
    for (const std::string& line : {std::string(" "), rule, LongDate(now) + " - " + time, rule})
        AppendLogLine(line);
}

// Rows that give only a name and a target evaluate in AnyType mode and have no adjust or
// afterStore step.
const SettingRow kSettings[] = {
    {"MESSAGEMODE", &gSettings.messageMode},
    {"WINPROC", &gSettings.winProc, EvalMode::AnyType, nullptr, nullptr, true},
    {"CALLCONV", &gSettings.callConv, EvalMode::AnyType, CheckCallConv},
    {"RANDSEED", &gSettings.randSeed},
    {"ERRORLEVEL", &gErrors.errorLevel},
    {"FASTMODE", &gInterpreter.fastMode},
    {"DEBUGMODE", &gInterpreter.debugMode},
    {"PDC", &gSettings.printerDc, EvalMode::AnyType, nullptr, SelectOwedObjectsAtHome},
    {"SQLWIDTH", &gSettings.sqlWidth},
    {"SQLDBC", &gSettings.sqlDbc},
    {"SQLDEL", &gSettings.sqlDel, EvalMode::AnyType, KeepTwoCharacters},
    {"SQLNULL", &gSettings.sqlNull},
    {"SQLFILE", &gSettings.sqlFile, EvalMode::StringExpected, DefaultSqlFile},
    {"DBMEMOWIDTH", &gSettings.dbMemoWidth, EvalMode::AnyType, CapMemoWidth, StoreMemoWidthOfCurrentTable},
    {"TRUECOLOR", &gSettings.trueColor},
    {"AUTOPAINT", &gSettings.autoPaint, EvalMode::AnyType, CheckAutoPaint},
    {"LOGFILE", &gErrors.logFile, EvalMode::FileName, nullptr, WriteLogHeader},
    {"ESCAPE", &gExpressionSettings.escape, EvalMode::AnyType, ShapeEscapeMode},
    {"DECIMALS", &gExpressionSettings.decimals, EvalMode::Numeric, CapDecimals},
    {"NUMWIDTH", &gExpressionSettings.numWidth, EvalMode::Numeric},
    {"STRWIDTH", &gSettings.strWidth, EvalMode::Numeric},
    {"FILEMODE", &gSettings.fileMode, EvalMode::Numeric, KeepLowByte},
    {"SQLCOLWIDTH", &gSettings.sqlColWidth},
    {"LISTDEL", &gSettings.listDel},
    {"REGEX", &gSettings.regex},
    {"ONERROR", &gErrors.onError},
    {"PRINTRES", &gSettings.printRes},
    {"SQLEMBEDDED", &gSettings.sqlEmbedded},
    {"CHARSET", &gSettings.charset, EvalMode::AnyType, SameOemRequest},
    {"OGLDEPTH", &gSettings.oglDepth},
    {"OGLW2H", &gSettings.oglW2H},
    {"PICBACKCOL", &gSettings.picBackCol},
    {"ORIENTATION", &gSettings.orientation},
    {"SUBCLASSMODE", &gSettings.subclassMode},
    {"MENUBACKCOL", &gSettings.menuBackCol},
    {"MENUBORDERCOL", &gSettings.menuBorderCol},
    {"MENUICONSIZE", &gSettings.menuIconSize},
};

// An exact, case-sensitive comparison; EvaluateName has already upper-cased the name. Gives
// nullptr for an unknown name.
const SettingRow* FindSetting(std::string_view name) {
    for (const SettingRow& row : kSettings)
        if (row.name == name) return &row;
    return nullptr;
}

// A copy of the stored value, taken before SET stores the new one so that the old value can be
// reported.
SettingValue CurrentValue(const SettingTarget& target) {
    return std::visit([](auto* storage) { return SettingValue(*storage); }, target);
}

// A bool stores resultInt != 0, a string reads Text() so a pending number is formatted first, and
// a double takes resultFloat.
void Store(const SettingTarget& target) {
    struct {
        void operator()(int32_t* storage) const { *storage = gResult.resultInt; }
        void operator()(bool* storage) const { *storage = gResult.resultInt != 0; }
        void operator()(std::string* storage) const { *storage = gResult.Text(); }
        void operator()(double* storage) const { *storage = gResult.resultFloat; }
    } store;
    std::visit(store, target);
}

void ReportInteger(int32_t value) {
    gResult.resultInt = value;
    gResult.resultType = ValueType::Int;
    FormatInteger(value, gResult.Text());
}

// Gives the value back typed by its storage: an integer or bool as Int with its text, a string as
// String with resultInt 0, a double as Float with resultInt 0.
void Report(const SettingValue& value) {
    struct {
        void operator()(int32_t number) const { ReportInteger(number); }
        void operator()(bool flag) const { ReportInteger(flag ? 1 : 0); }
        void operator()(const std::string& text) const {
            gResult.resultInt = 0;
            gResult.Text() = text;
            gResult.resultType = ValueType::String;
        }
        void operator()(double number) const {
            gResult.resultInt = 0;
            gResult.resultFloat = number;
            gResult.resultType = ValueType::Float;
            FormatFloat(number, gResult.Text());
        }
    } report;
    std::visit(report, value);
}

// WINPROC means something only while a subclass procedure runs.
bool RefusedOutsideSubclassRun(const SettingRow& row) {
    // Gives false for rows without the flag or while a subclass procedure runs; otherwise raises
    // error 154 and gives true.
    if (!row.onlyInSubclassRun || gSettings.subclassDepth > 0) return false;
    RaiseError(kOnlyInSubclassProc);
    return true;
}

// Only ASCII letters are upper-cased, so "decimals" finds DECIMALS.
bool EvaluateName(const TParStack& context, char delimiter, std::string& name) {
    EvaluateExpression(context, delimiter, EvalMode::StringExpected);
    if (gResult.failed) return false;
    name = gResult.Text();
    UpperAsciiLetters(name);
    return true;
}

// The program's own settings: a procedure named prefix + name, else error 262.
void CallProgramSetting(std::string_view prefix, const std::string& name, const TParStack& context) {
    // The prefix is joined to the upper-cased name, so SET("foo", ...) looks for a procedure named
    // "SET." followed by "FOO".
    if (!CallByName(prefix, name, context)) FailEvaluation(kUnknownSetting, name);
}

// The steps run in this order: evaluate the name, look up its row, copy the old value, evaluate
// the new one in the row's mode, adjust it, store it, run afterStore, then report. When the new
// value's evaluation fails, nothing is reported.
void FuncSet(const TParStack& context, bool& handled) {
    handled = true;
    std::string name;
    if (!EvaluateName(context, ',', name)) return;
    const SettingRow* row = FindSetting(name);
    if (!row) return CallProgramSetting("SET.", name, context);
    const SettingValue previous = CurrentValue(row->target);
    // A refused row is never evaluated or stored, but the old value is still reported.
    if (!RefusedOutsideSubclassRun(*row)) {
        EvaluateExpression(context, ')', row->mode);
        if (gResult.failed) return;
        if (row->adjust) row->adjust();
        Store(row->target);
        if (row->afterStore) row->afterStore();
    }
    // SET's own value is always the setting as it was before this call.
    Report(previous);
}

void FuncGet(const TParStack& context, bool& handled) {
    handled = true;
    std::string name;
    if (!EvaluateName(context, ')', name)) return;
    const SettingRow* row = FindSetting(name);
    if (!row) return CallProgramSetting("GET.", name, context);
    // A refused GET raises error 154 yet still reports the value.
    RefusedOutsideSubclassRun(*row);
    Report(CurrentValue(row->target));
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::Set, FuncSet},
    {FunctionToken::Get, FuncGet},
};

}  // namespace

// A span over the static SET and GET bindings.
std::span<const FunctionBinding> SettingsBindings() { return kBindings; }

}  // namespace tandel
