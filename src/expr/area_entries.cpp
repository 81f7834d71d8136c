// Finding area targets and keeping area entries in step with their blocks.
#include "expr/area_entries.h"

#include <algorithm>
#include <string>

#include "expr/area_blocks.h"
#include "expr/array_tables.h"
#include "expr/evaluator.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kAreaExpected = 121;
constexpr int32_t kNotDeclared = 215;

// Visits every named area entry (1-based, 1 to Count) and then every area-array element.
template <class Visit>
void ForEachArea(Visit visit) {
    for (int32_t index = 1; index <= gVariables.areas.Count(); ++index) visit(gVariables.areas[index]);
    for (TVarPtr& element : gArrays.areas) visit(element);
}

// A null pointer never points into a block. As in Holding, an empty block still counts its own
// start address.
bool PointsInto(const uint8_t* bytes, uintptr_t start, int64_t size) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(bytes);
    return bytes && at >= start && int64_t(at - start) < std::max<int64_t>(size, 1);
}

// Clears every entry whose bytes or owned block lie in the block, so that none keeps a pointer
// into memory about to be freed.
void ClearEntriesOf(uintptr_t start, int64_t size) {
    ForEachArea([&](TVarPtr& area) {
        if (PointsInto(area.bytes, start, size) || PointsInto(area.ownedBlock, start, size)) ClearAreaEntry(area);
    });
}

// Splits the target into name and index text and evaluates the indices. The array must be declared
// and of kind '#'. Its linear element number is then added to the array's first position in
// gArrays.areas.
bool LocateElement(const TParStack& context, std::string_view target, AreaLocation& location) {
    std::string_view name;
    std::string_view indexText;
    if (!SplitIndexedName(target, name, indexText)) return false;
    ArrayIndices indices;
    if (!EvaluateIndexList(context, indexText, indices)) return false;
    const int32_t index = gArrays.arrays.Find(name);
    if (index == 0) return FailEvaluation(kNotDeclared, target);
    const TVarArr& array = gArrays.arrays[index];
    if (array.kind != '#') return FailEvaluation(kAreaExpected);
    int32_t linear = 0;
    if (!ElementNumber(array, indices, false, linear)) return false;
    location = {true, size_t(array.position + linear)};
    return true;
}

}  // namespace

// An element's index is a position in gArrays.areas; a named area's index is a 1-based entry of
// gVariables.areas.
TVarPtr& AreaLocation::Entry() const {
    return element ? gArrays.areas[index] : gVariables.areas[int32_t(index)];
}

// Takes the line rest up to the first comma as a trimmed, upper-cased name and leaves what follows
// the comma. With no comma the whole rest is taken. Example: "buf#, 10" gives "BUF#" and leaves "
// 10".
std::string TakeNameArgument() {
    std::string_view& rest = gInterpreter.lineRest;
    const size_t comma = rest.find(',');
    std::string name(TrimBlanks(rest.substr(0, comma)));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    UpperName(name);
    return name;
}

// Accepts "A#" and element forms such as "A#[3]".
bool NamesArea(std::string_view target) {
    return target.ends_with('#') || (target.ends_with(']') && Contains(target, "#["));
}

bool LocateArea(const TParStack& context, std::string_view target, AreaLocation& location) {
    if (!NamesArea(target)) return FailEvaluation(kAreaExpected);
    // A bracketed target is an array element; any other is a named area. A Find result of 0 means
    // the name is not declared.
    if (target.ends_with(']')) return LocateElement(context, target, location);
    const int32_t index = gVariables.areas.Find(target);
    if (index == 0) return FailEvaluation(kNotDeclared, target);
    location = {false, size_t(index)};
    return true;
}

// Element forms end with ']', so only plain named areas pass here.
TVarPtr* FindNamedArea(const std::string& name) {
    if (!name.ends_with('#')) {
        FailEvaluation(kAreaExpected);
        return nullptr;
    }
    const int32_t index = gVariables.areas.Find(name);
    if (index == 0) {
        FailEvaluation(kNotDeclared, name);
        return nullptr;
    }
    return &gVariables.areas[index];
}

uint32_t AreaAddress(const TVarPtr& area) { return uint32_t(reinterpret_cast<uintptr_t>(area.bytes)); }

// Kind ' ' marks an entry with no known size. It gets no limit, so AccessibleRange falls back to
// the table and the system.
std::optional<int64_t> AreaLimit(const TVarPtr& area) {
    if (area.kind == ' ') return std::nullopt;
    return area.size;
}

bool LocateAreaArray(std::string_view name, size_t& first, int32_t& count) {
    const int32_t index = gArrays.arrays.Find(name);
    if (index == 0) return FailEvaluation(kNotDeclared, std::string(name) + "[]");
    const TVarArr& array = gArrays.arrays[index];
    if (array.kind != '#') return FailEvaluation(kAreaExpected);
    first = size_t(array.position);
    count = array.count;
    return true;
}

// The limit is reset first so that a limit from an earlier use of `operand` never carries over to
// an unsized result.
bool ReadAreaOperand(const TParStack& context, char delimiter, AreaOperand& operand) {
    EvaluateExpression(context, delimiter, EvalMode::AnyType);
    if (gResult.failed) return false;
    operand.address = uint32_t(gResult.resultInt);
    operand.kind = gResult.resultAreaKind;
    operand.limit.reset();
    if (operand.kind != ' ') operand.limit = gResult.resultAreaSize;
    return true;
}

// Only forgets the block and size; nothing is freed here.
void ClearAreaEntry(TVarPtr& area) {
    area.kind = ' ';
    area.bytes = nullptr;
    area.ownedBlock = nullptr;
    area.size = 0;
}

// Goes through ReleaseBlockAt, which also clears this entry and every other entry pointing into
// the block.
void ReleaseAreaBlock(TVarPtr& area) {
    if (area.ownedBlock) ReleaseBlockAt(uint32_t(reinterpret_cast<uintptr_t>(area.ownedBlock)));
}

// Only a block that begins exactly at `address` is freed. Entries are cleared first, while the
// block's size can still be read, because Release leaves `block` dangling.
bool ReleaseBlockAt(uint32_t address) {
    const AreaBlock* block = gAreaBlocks.StartingAt(reinterpret_cast<const void*>(uintptr_t(address)));
    if (!block) return false;
    ClearEntriesOf(address, block->size);
    return gAreaBlocks.Release(reinterpret_cast<const void*>(uintptr_t(address)));
}

// Called with the block's old address and size after it has moved: each pointer into it keeps its
// offset, e.g. from + 8 becomes to + 8. `from` is only compared, never read.
void FollowMovedBlock(const uint8_t* from, int64_t size, uint8_t* to) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(from);
    ForEachArea([&](TVarPtr& area) {
        if (PointsInto(area.bytes, start, size)) area.bytes = to + (reinterpret_cast<uintptr_t>(area.bytes) - start);
        if (area.ownedBlock == from) area.ownedBlock = to;
    });
}

}  // namespace tandel
