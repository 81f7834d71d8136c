// Finding the area a target names (an area or an element of an area array) and keeping the
// entries in step with the blocks they own or point into.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "expr/variable_tables.h"
#include "interp/par_stack.h"

namespace tandel {

// Where an area entry lives: a slot of the area table or of the area-array pool. Kept as
// indexes, since evaluating an argument may grow either and move their entries.
struct AreaLocation {
    bool element = false;
    size_t index = 0;

    TVarPtr& Entry() const;
};

// Takes the first argument's text up to its comma from the line rest, upper-cased: a name,
// which is not evaluated.
std::string TakeNameArgument();

// True for `name#` and for `name#[indices]`.
bool NamesArea(std::string_view target);

// Locates the area a target names: the newest area `name#`, or the element of the newest
// array `name#[indices]` (indices evaluated). Errors 121 (another kind), 215 (undeclared),
// 233 (no such element), 254 (a fourth index); false after any of them.
bool LocateArea(const TParStack& context, std::string_view target, AreaLocation& location);

// The newest area `name#`: errors 121 for another name, 215 when undeclared.
TVarPtr* FindNamedArea(const std::string& name);

// An area's bytes as the number programs see, and how far they reach: its size, or nothing
// known for memory it points at without owning it (kind ' ').
uint32_t AreaAddress(const TVarPtr& area);
std::optional<int64_t> AreaLimit(const TVarPtr& area);

// The elements of the newest area array of that name (`name` without brackets).
bool LocateAreaArray(std::string_view name, size_t& first, int32_t& count);

// An evaluated address argument: an area (or area-array element) is bounded by its size,
// any other number is raw memory that the block table or the system vouches for.
struct AreaOperand {
    uint32_t address = 0;
    char kind = ' ';
    std::optional<int64_t> limit;
};

// Evaluates an address argument ended by `delimiter`.
bool ReadAreaOperand(const TParStack& context, char delimiter, AreaOperand& operand);

// An entry whose block is gone: kind ' ', no address, no size.
void ClearAreaEntry(TVarPtr& area);

// Frees the block an entry owns (a table block only) and clears the entry and every other
// one that pointed into the block, so that none is left with the freed address.
void ReleaseAreaBlock(TVarPtr& area);
// Frees a table block by its address, clearing the entries that own it or point into it;
// false when the address is no table block.
bool ReleaseBlockAt(uint32_t address);
// After a table block moved: entries that pointed into it follow it.
void FollowMovedBlock(const uint8_t* from, int64_t size, uint8_t* to);

}  // namespace tandel
