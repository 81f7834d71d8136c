// The five tables of scalar variables, searched newest first (dynamic scoping).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/name_case.h"

namespace tandel {

struct TVarInt {
    std::string name;
    int32_t value = 0;
};

struct TVarLng {
    std::string name;
    int32_t value = 0;
};

struct TVarSng {
    std::string name;
    double value = 0.0;
};

struct TVarStr {
    std::string name;
    std::string value;
};

// A memory area: its bytes, and the block the runtime allocated for it (nullptr when the
// area refers to memory it does not own, such as a parameter's).
struct TVarPtr {
    std::string name;
    char kind = ' ';  // ' ' plain or none, 'o' object, 's' structure, others set by arrays and classes
    uint8_t* bytes = nullptr;
    uint8_t* ownedBlock = nullptr;
    int32_t size = 0;
    int32_t structNumber = 0;
};

// A number that changes whenever a table's names change, unique among all tables and all
// their states, so that what a lookup found can be kept until its table changes.
uint64_t NextTableStamp();

// Entries are indexed from 1. Names are stored upper-cased; a probe is compared after the
// lookup rule of UpperName without being copied.
template <class Entry>
class TVarTable {
public:
    explicit TVarTable(size_t room) {
        entries_.reserve(room);
        entries_.emplace_back();
    }
    // A copy or a replacement is a new state: nothing found in another table holds for it.
    TVarTable(const TVarTable& other) : entries_(other.entries_) {}
    TVarTable(TVarTable&& other) noexcept : entries_(std::move(other.entries_)) { other.stamp_ = NextTableStamp(); }
    TVarTable& operator=(const TVarTable& other) {
        entries_ = other.entries_;
        stamp_ = NextTableStamp();
        return *this;
    }
    TVarTable& operator=(TVarTable&& other) noexcept {
        entries_ = std::move(other.entries_);
        stamp_ = NextTableStamp();
        other.stamp_ = NextTableStamp();
        return *this;
    }

    // Find gives the same answer for every name while the stamp stays the same.
    uint64_t Stamp() const { return stamp_; }

    int32_t Count() const { return int32_t(entries_.size()) - 1; }

    // The newest entry above `floor` with that name, or 0.
    int32_t Find(std::string_view probe, int32_t floor = 0) const {
        for (int32_t index = Count(); index > floor; --index) {
            if (NameMatches(entries_[size_t(index)].name, probe)) return index;
        }
        return 0;
    }

    Entry& operator[](int32_t index) { return entries_[size_t(index)]; }
    const Entry& operator[](int32_t index) const { return entries_[size_t(index)]; }

    // Entries are renamed nowhere: only appending and truncating change what Find gives.
    Entry& Append(Entry entry) {
        stamp_ = NextTableStamp();
        return entries_.emplace_back(std::move(entry));
    }

    void TruncateTo(int32_t count) {
        if (count >= Count()) return;
        stamp_ = NextTableStamp();
        entries_.resize(size_t(count) + 1);
    }

private:
    static bool NameMatches(const std::string& stored, std::string_view probe) {
        if (stored.size() != probe.size()) return false;
        for (size_t i = 0; i < probe.size(); ++i) {
            if (stored[i] != UpperNameByte(probe[i])) return false;
        }
        return true;
    }

    std::vector<Entry> entries_;
    uint64_t stamp_ = NextTableStamp();
};

// The kinds of scalar variables, named by the last character of their names.
enum class VariableKind : char { Integer = '%', Long = '&', Float = '!', String = '$', Area = '#' };

// The kind a name's suffix gives, or false when the suffix names no kind.
bool KindOfSuffix(char suffix, VariableKind& kind);

// The counts of the five tables: what a call frame records on entry and restores on return.
struct VariableCounts {
    int32_t ints = 0;
    int32_t longs = 0;
    int32_t floats = 0;
    int32_t strings = 0;
    int32_t areas = 0;
};

// The integer, long-integer and float tables have room for 2000 entries from the start, so
// that the addresses of their values (address-of mode) stay valid below the 2000th entry.
struct VariableTables {
    TVarTable<TVarInt> ints{2000};
    TVarTable<TVarLng> longs{2000};
    TVarTable<TVarSng> floats{2000};
    TVarTable<TVarStr> strings{1};
    TVarTable<TVarPtr> areas{1};
    // The counts at the entry of the innermost active procedure (all 0 outside procedures):
    // duplicate checks look only above them. The call frames set and restore them.
    VariableCounts scopeMarks;

    VariableCounts Counts() const;
    // Removes every entry above `counts`; blocks owned by removed areas are not freed.
    void TruncateTo(const VariableCounts& counts);
    // True when an entry of that kind and name lies above the scope marks.
    bool DeclaredInScope(VariableKind kind, std::string_view name) const;
};

extern VariableTables gVariables;

// The three forms a new scalar may take its value from; each kind uses its own.
struct ScalarValue {
    int32_t integer = 0;
    double number = 0.0;
    std::string_view text;
};

// Appends a variable with its value (an area of kind Area gets no memory).
// A name already declared in scope raises error 147 and adds nothing.
bool AddVariable(VariableKind kind, std::string name, const ScalarValue& value);
bool AddArea(TVarPtr entry);

}  // namespace tandel
