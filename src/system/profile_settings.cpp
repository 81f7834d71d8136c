// Settings kept in INI files or the registry: WRITEINI and @READINI$.
#include "system/profile_settings.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "expr/evaluator.h"
#include "expr/function_arguments.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "interp/errors.h"
#include "system/file_replacement.h"
#include "system/handles.h"

namespace tandel {
namespace {

constexpr int32_t kWriteFailed = 303;
constexpr int32_t kRegistryProblem = 305;
// The registry's own limit for a key name; longer names are refused rather than cut.
constexpr size_t kLongestRegistryName = 255;
constexpr DWORD kIniReadBuffer = 32767;

enum class ValueKind { String, Expandable, Dword };

struct RegistryTarget {
    HKEY root;
    ValueKind kind;
};

// The longer prefixes first: "HKEY_" alone would take "HKEY_DW_1" for a bad root 'D'.
struct Prefix {
    std::string_view text;
    ValueKind kind;
};
constexpr Prefix kPrefixes[] = {
    {"HKEY_DW_", ValueKind::Dword},
    {"HKEY_EXP_", ValueKind::Expandable},
    {"HKEY_", ValueKind::String},
};

bool StartsWithUpper(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (UpperNameByte(text[i]) != prefix[i]) return false;
    }
    return true;
}

const Prefix* RegistryPrefixOf(std::string_view target) {
    for (const Prefix& prefix : kPrefixes) {
        if (StartsWithUpper(target, prefix.text)) return &prefix;
    }
    return nullptr;
}

std::string Quoted(std::string_view text) { return std::string(1, '"').append(text).append(1, '"'); }

void RegistryWarning(std::string_view text) { RaiseWarning(kRegistryProblem, text); }

// The roots are the consecutive predefined handles from HKEY_CLASSES_ROOT (0) to
// HKEY_DYN_DATA (6); any other character warns and the setting is left alone.
std::optional<RegistryTarget> RootOf(const Prefix& prefix, const std::string& target) {
    const char digit = target.size() > prefix.text.size() ? target[prefix.text.size()] : '\0';
    if (digit < '0' || digit > '6') {
        RegistryWarning("Ung\xFCltiger HKEY: " + target);
        return std::nullopt;
    }
    const auto root = reinterpret_cast<HKEY>(reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT) + ULONG_PTR(digit - '0'));
    return RegistryTarget{root, prefix.kind};
}

// A longer key or value name would be refused or cut by the registry: say so plainly.
bool NamesFit(const std::string& subKey, const std::string& name) {
    for (const std::string* text : {&subKey, &name}) {
        if (text->size() <= kLongestRegistryName) continue;
        RegistryWarning("Name l\xE4nger als 255 Zeichen: " + Quoted(*text) + ".");
        return false;
    }
    return true;
}

std::string WithoutOuterBlanks(std::string_view text) { return std::string(TrimBlanks(text)); }

// Strings go with their terminating zero, as the registry's readers expect.
void WriteRegistry(const RegistryTarget& target, const std::string& subKey, const std::string& name) {
    if (!NamesFit(subKey, name)) return;
    HKEY opened = nullptr;
    if (RegCreateKeyExA(target.root, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                        &opened, nullptr) != ERROR_SUCCESS) {
        return RegistryWarning("RegCreateKeyEx scheiterte f\xFCr " + Quoted(subKey) + ".");
    }
    const UniqueRegistryKey key(opened);
    LONG status;
    if (target.kind == ValueKind::Dword) {
        const DWORD value = DWORD(gResult.resultInt);
        status = RegSetValueExA(key.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                sizeof value);
    } else {
        const std::string& text = gResult.Text();
        status = RegSetValueExA(key.Get(), name.c_str(), 0, target.kind == ValueKind::Expandable ? REG_EXPAND_SZ : REG_SZ,
                                reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
    }
    if (status != ERROR_SUCCESS) {
        RegistryWarning("RegSetValueEX scheiterte f\xFCr " + Quoted(subKey) + " : " + Quoted(name) + ".");
    }
}

// The whole value, however long: the size is asked first and asked again when the value grew
// in between. Performance data does not tell its size, so its buffer doubles.
std::optional<std::vector<BYTE>> QueryValue(HKEY key, const std::string& name, DWORD& type) {
    std::vector<BYTE> data;
    DWORD size = 0;
    LONG status = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        if (status == ERROR_MORE_DATA) size = std::max(size, DWORD(data.size()) * 2 + 256);
        data.resize(size);
        status = RegQueryValueExA(key, name.c_str(), nullptr, &type, data.data(), &size);
        if (status == ERROR_SUCCESS) {
            data.resize(size);
            return data;
        }
    }
    return std::nullopt;
}

// A DWORD gives its decimal text whatever the prefix; other kinds their bytes up to the first
// zero, an expandable string with its variables as stored.
std::string TextOfValue(DWORD type, const std::vector<BYTE>& data) {
    if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD value;
        std::memcpy(&value, data.data(), sizeof value);
        return std::to_string(int32_t(value));
    }
    const auto* bytes = reinterpret_cast<const char*>(data.data());
    return WithoutOuterBlanks(std::string_view(bytes, strnlen(bytes, data.size())));
}

std::string ReadRegistry(const RegistryTarget& target, const std::string& subKey, const std::string& name) {
    const std::string failed = target.kind == ValueKind::Dword ? "0" : "";
    if (!NamesFit(subKey, name)) return failed;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(target.root, subKey.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        RegistryWarning("RegOpenkeyEx scheiterte f\xFCr " + Quoted(subKey) + ".");
        return failed;
    }
    const UniqueRegistryKey key(opened);
    DWORD type = REG_NONE;
    const std::optional<std::vector<BYTE>> data = QueryValue(key.Get(), name, type);
    if (!data) {
        RegistryWarning(Quoted(name) + " nicht in " + Quoted(subKey) + " gefunden.");
        return failed;
    }
    return TextOfValue(type, *data);
}

// Where the profile functions take a file: a bare name lives in the Windows folder, any other
// name is a path.
std::string IniFilePath(const std::string& file) {
    const bool bare = file.find_first_of("\\/") == std::string::npos && (file.size() < 2 || file[1] != ':');
    if (bare) {
        char folder[MAX_PATH] = {};
        const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
        if (length > 0 && length < MAX_PATH) return std::string(folder, length) + "\\" + file;
    }
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(file.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full, length) : file;
}

// The profile functions rewrite a file in place, which a runtime killed half-way would leave
// empty; so the change is made on a copy beside the file, which then takes its place.
bool WriteIniCopy(const std::string& path, const std::string& section, const std::string& entry) {
    const std::string copy = UniqueNameBeside(path, "tni");
    if (copy.empty()) return false;
    const bool copied = CopyFileA(path.c_str(), copy.c_str(), FALSE) || GetLastError() == ERROR_FILE_NOT_FOUND;
    if (copied && WritePrivateProfileStringA(section.c_str(), entry.c_str(), gResult.Text().c_str(), copy.c_str())) {
        return MoveIntoPlace(copy, path);
    }
    DeleteFileA(copy.c_str());
    return false;
}

void WriteIni(const std::string& file, const std::string& section, const std::string& entry) {
    if (!WriteIniCopy(IniFilePath(file), section, entry)) RaiseWarning(kWriteFailed, file);
}


// Target and section (or sub-key) both in file-name mode: "Software\new" keeps its
// backslash instead of becoming a line break.
struct Place {
    std::string target;
    std::string section;
    std::string entry;
};

std::optional<Place> ReadPlace(const TParStack& context, char entryEnd) {
    Place place;
    for (auto [text, delimiter, mode] : {std::tuple{&place.target, ',', EvalMode::FileName},
                                         std::tuple{&place.section, ',', EvalMode::FileName},
                                         std::tuple{&place.entry, entryEnd, EvalMode::StringExpected}}) {
        EvaluateExpression(context, delimiter, mode);
        if (gResult.failed) return std::nullopt;
        *text = gResult.Text();
    }
    return place;
}

// Token 236: target, section or sub-key, entry or value name = value (ending at a blank).
void StmtWriteProfile(TParStack& context) {
    const std::optional<Place> place = ReadPlace(context, '=');
    if (!place) return;
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    if (gResult.failed) return;
    const Prefix* prefix = RegistryPrefixOf(place->target);
    if (!prefix) return WriteIni(place->target, place->section, place->entry);
    if (const std::optional<RegistryTarget> target = RootOf(*prefix, place->target)) {
        WriteRegistry(*target, place->section, place->entry);
    }
}

// Token 199: target, section or sub-key, entry or value name; always a text.
void FuncReadProfile(const TParStack& context, bool& handled) {
    const std::optional<Place> place = ReadPlace(context, ')');
    if (!place) return;
    std::string value;
    if (const Prefix* prefix = RegistryPrefixOf(place->target)) {
        if (const std::optional<RegistryTarget> target = RootOf(*prefix, place->target)) {
            value = ReadRegistry(*target, place->section, place->entry);
        }
    } else {
        value = ReadIni(place->target, place->section, place->entry);
    }
    GiveStringResult(std::move(value));
    handled = true;
}

constexpr StatementBinding kStatementBindings[] = {
    {StatementToken::WriteProfile, StmtWriteProfile},
};

constexpr FunctionBinding kFunctionBindings[] = {
    {FunctionToken::ReadProfile, FuncReadProfile},
};

}  // namespace

std::string ReadIni(const std::string& file, const std::string& section, const std::string& entry) {
    std::string text(kIniReadBuffer, '\0');
    const DWORD length =
        GetPrivateProfileStringA(section.c_str(), entry.c_str(), "", text.data(), kIniReadBuffer, file.c_str());
    text.resize(length);
    return WithoutOuterBlanks(text);
}

std::span<const StatementBinding> ProfileStatementBindings() { return kStatementBindings; }
std::span<const FunctionBinding> ProfileFunctionBindings() { return kFunctionBindings; }

}  // namespace tandel
