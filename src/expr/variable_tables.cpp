// The five tables of scalar variables.
#include "expr/variable_tables.h"

#include "interp/errors.h"

namespace tandel {

VariableTables gVariables;

namespace {

constexpr int32_t kDeclaredTwice = 147;

// Only entries above the scope marks count, so a procedure may declare a name an outer procedure
// already holds; a duplicate in scope raises error 147 and returns true.
bool RejectDuplicate(VariableKind kind, const std::string& name) {
    if (!gVariables.DeclaredInScope(kind, name)) return false;
    RaiseError(kDeclaredTwice, name);
    return true;
}

}  // namespace

uint64_t NextTableStamp() {
    // Starts at 0, so the first stamp given is 1.
    static uint64_t last = 0;  // never wraps: a stamp is never given twice
    return ++last;
}

bool KindOfSuffix(char suffix, VariableKind& kind) {
    switch (suffix) {
        case '%': case '&': case '!': case '$': case '#':
            // The suffix byte is the enumerator's value, so '$' gives String directly.
            kind = VariableKind(suffix);
            return true;
        default:
            return false;
    }
}

VariableCounts VariableTables::Counts() const {
    return {ints.Count(), longs.Count(), floats.Count(), strings.Count(), areas.Count()};
}

void VariableTables::TruncateTo(const VariableCounts& counts) {
    ints.TruncateTo(counts.ints);
    longs.TruncateTo(counts.longs);
    floats.TruncateTo(counts.floats);
    strings.TruncateTo(counts.strings);
    areas.TruncateTo(counts.areas);
}

// Each table is searched with its own scope mark as floor: with scopeMarks.ints at 3, only integer
// entries 4 and up are seen.
bool VariableTables::DeclaredInScope(VariableKind kind, std::string_view name) const {
    switch (kind) {
        case VariableKind::Integer: return ints.Find(name, scopeMarks.ints) != 0;
        case VariableKind::Long: return longs.Find(name, scopeMarks.longs) != 0;
        case VariableKind::Float: return floats.Find(name, scopeMarks.floats) != 0;
        case VariableKind::String: return strings.Find(name, scopeMarks.strings) != 0;
        case VariableKind::Area: return areas.Find(name, scopeMarks.areas) != 0;
    }
    return false;
}

bool AddVariable(VariableKind kind, std::string name, const ScalarValue& value) {
    if (RejectDuplicate(kind, name)) return false;
    switch (kind) {
        // Integer and Long both take value.integer, Float takes number and String copies text; the
        // other fields of value are ignored.
        case VariableKind::Integer: gVariables.ints.Append({std::move(name), value.integer}); break;
        case VariableKind::Long: gVariables.longs.Append({std::move(name), value.integer}); break;
        case VariableKind::Float: gVariables.floats.Append({std::move(name), value.number}); break;
        case VariableKind::String: gVariables.strings.Append({std::move(name), std::string(value.text)}); break;
        // An area gets its name only, with null bytes and size 0.
        case VariableKind::Area: gVariables.areas.Append({.name = std::move(name)}); break;
    }
    return true;
}

bool AddArea(TVarPtr entry) {
    // Unlike AddVariable, the caller's entry is kept whole, bytes and ownedBlock included.
    if (RejectDuplicate(VariableKind::Area, entry.name)) return false;
    gVariables.areas.Append(std::move(entry));
    return true;
}

}  // namespace tandel
