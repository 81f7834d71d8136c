// The statements that create variables: the declaration list, VAR and parameter binding.
#include "expr/declaration_statements.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expr/array_tables.h"
#include "expr/evaluator.h"
#include "expr/name_case.h"
#include "expr/object_creation.h"
#include "expr/operand_scanner.h"
#include "expr/place_cache.h"
#include "expr/result_registers.h"
#include "expr/variable_tables.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kUnexpected = 0;
constexpr int32_t kBadIdentifier = 122;
constexpr int32_t kIdentifierExpected = 131;
constexpr int32_t kTypeNotAllowedWithVar = 145;
constexpr int32_t kOnlyByNew = 146;
constexpr int32_t kParameterCount = 211;
constexpr int32_t kTooFewParameters = 212;
constexpr int32_t kWrongParameterType = 216;
constexpr int32_t kLastParameterSlot = 15;

std::string_view& LineRest() { return gInterpreter.lineRest; }

// A name's last character must name a kind, and a name holds no blank.
bool KindOfName(const std::string& name, VariableKind& kind) {
    return !name.empty() && KindOfSuffix(name.back(), kind) && !Contains(name, " ");
}

struct ListName {
    std::string name;
    std::string dimensions;  // empty for a scalar, "*" for "[]"
    VariableKind kind = VariableKind::Integer;
};

bool SplitDimensions(ListName& item) {
    if (!item.name.ends_with(']')) return true;
    const size_t open = item.name.find('[');
    if (open == 0 || open == std::string::npos) {
        RaiseError(kBadIdentifier, item.name);
        return false;
    }
    const std::string_view name = item.name;
    const std::string_view dimensions = name.substr(open + 1, name.size() - open - 2);
    item.dimensions = dimensions.empty() ? std::string_view("*") : dimensions;
    item.name = std::string(TrimBlanks(name.substr(0, open)));
    return true;
}

// Takes the next name of a comma-separated list from the line rest; the last one sets
// argsExhausted. Returns false after an error.
bool ReadListName(ListName& item) {
    std::string_view& rest = LineRest();
    const size_t comma = FindListComma(rest);
    if (comma == 0 && !rest.empty()) {
        RaiseError(kBadIdentifier);
        return false;
    }
    gResult.argsExhausted = comma == rest.size();
    item.name = std::string(TrimBlanks(rest.substr(0, comma)));
    rest = gResult.argsExhausted ? std::string_view() : rest.substr(comma + 1);
    item.dimensions.clear();
    if (!SplitDimensions(item)) return false;
    UpperDeclaredName(item.name);
    if (KindOfName(item.name, item.kind)) return true;
    RaiseError(kBadIdentifier, item.name);
    return false;
}

bool DeclareListName(const TParStack& context, ListName& item) {
    if (item.dimensions.empty()) return AddVariable(item.kind, std::move(item.name), {});
    return DeclareArray(context, std::move(item.name), char(item.kind), item.dimensions);
}

// A list's names as its first complete reading gave them, each with the line rest behind it:
// the reading depends on the line's text alone. Shared, so that a list stays whole while the
// declarations it drives run lines whose lists take over its slot.
struct ReadName {
    ListName item;
    bool last = false;
    std::size_t restBehind = 0;
};
using ReadList = std::shared_ptr<const std::vector<ReadName>>;

PlaceCache<ReadList, 256> gReadLists;

// Hands each name of the line rest's list to `use` until it returns false or the list (as
// argsExhausted says) ends. A line read completely before hands over its kept names.
template <class Use>
void ForEachListName(Use use) {
    std::string_view& rest = LineRest();
    const std::string_view line = rest;
    if (const ReadList* kept = gReadLists.Find(line)) {
        const ReadList names = *kept;
        for (const ReadName& name : *names) {
            ListName item = name.item;
            gResult.argsExhausted = name.last;
            rest = line.substr(name.restBehind);
            if (!use(item) || gResult.argsExhausted) return;
        }
        return;
    }
    auto names = std::make_shared<std::vector<ReadName>>();
    ListName item;
    do {
        if (!ReadListName(item)) return;
        names->push_back({item, gResult.argsExhausted, line.size() - rest.size()});
        if (!use(item)) return;
    } while (!gResult.argsExhausted);
    gReadLists.Keep(line, std::move(names));
}

// Token 204: a list of names, each declared with its initial value.
void StmtDeclare(TParStack& context) {
    if (LineRest().empty()) return RaiseError(kIdentifierExpected);
    ForEachListName([&context](ListName& item) { return DeclareListName(context, item); });
}

// An object variable takes its block from NEW, whose result carries the kind 'n' and the
// structure number; the entry stays declared without memory when the block cannot be had.
void DeclareObject(const TParStack& context, std::string name) {
    if (gResult.resultAreaKind != 'n') return RaiseError(kOnlyByNew, name);
    const int32_t structNumber = gResult.resultInt;
    TVarPtr area;
    area.name = name;
    if (!AddArea(std::move(area))) return;
    if (GiveObjectBlock(gVariables.areas[gVariables.areas.Find(name)], structNumber))
        RunConstructor(context, name, structNumber);
}

// Token 168: name = expression.
void StmtVar(TParStack& context) {
    std::string_view& rest = LineRest();
    const size_t equals = rest.find('=');
    if (equals == std::string_view::npos) return RaiseError(kTooFewParameters);
    std::string name(rest.substr(0, equals));
    rest.remove_prefix(equals + 1);
    UpperVarName(name);
    VariableKind kind;
    if (!KindOfName(name, kind)) return RaiseError(kBadIdentifier, name);
    if (name.starts_with('.')) return RaiseError(kUnexpected, name);
    if (name.ends_with(']') || ContainsMemberPath(name)) return RaiseError(kTypeNotAllowedWithVar, name);
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    if (gResult.failed) return;
    if (kind == VariableKind::Area) return DeclareObject(context, std::move(name));
    // Only a string variable takes the text: a number's stays unformatted.
    const std::string_view text = kind == VariableKind::String ? std::string_view(gResult.Text()) : std::string_view();
    AddVariable(kind, std::move(name), {gResult.resultInt, gResult.resultFloat, text});
}

bool BindSlot(const TParStack& context, int slot, ListName& item) {
    if (item.dimensions == "*") {
        if (context.types[size_t(slot)] != uint8_t(ValueType::Array)) {
            RaiseError(kWrongParameterType, item.name + "[]");
            return false;
        }
        return BindArray(std::move(item.name), char(item.kind), context.integers[size_t(slot)]);
    }
    if (!item.dimensions.empty()) {
        RaiseError(kWrongParameterType, item.name + "[" + item.dimensions + "]");
        return false;
    }
    if (item.kind != VariableKind::Area) {
        // Only a string variable takes the text: a number's stays unformatted.
        const std::string_view text = item.kind == VariableKind::String ? context.Text(slot) : std::string_view();
        const ScalarValue value{context.integers[size_t(slot)], context.floats[size_t(slot)], text};
        return AddVariable(item.kind, std::move(item.name), value);
    }
    // The area refers to the caller's memory and never frees it.
    TVarPtr area;
    area.name = std::move(item.name);
    area.kind = context.kinds[size_t(slot)];
    area.bytes = reinterpret_cast<uint8_t*>(uintptr_t(uint32_t(context.integers[size_t(slot)])));
    area.size = context.areaSizes[size_t(slot)];
    area.structNumber = context.areaStructs[size_t(slot)];
    return AddArea(std::move(area));
}

// Token 207: the n-th name is bound to argument slot n of the current call.
void StmtBindParameters(TParStack& context) {
    if (LineRest().empty()) return;
    int slot = 0;
    ForEachListName([&context, &slot](ListName& item) {
        if (++slot > kLastParameterSlot) {
            RaiseError(kParameterCount);
            return false;
        }
        return BindSlot(context, slot, item);
    });
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::Var, StmtVar},
    {StatementToken::Declare, StmtDeclare},
    {StatementToken::BindParameters, StmtBindParameters},
};

}  // namespace

std::span<const StatementBinding> DeclarationStatementBindings() { return kBindings; }

}  // namespace tandel
