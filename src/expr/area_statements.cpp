// The statements of memory areas: sizing, releasing, the typed writes, and assignment to an area.
#include "expr/area_statements.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "expr/area_blocks.h"
#include "expr/area_entries.h"
#include "expr/area_texts.h"
#include "expr/array_tables.h"
#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/name_case.h"
#include "expr/object_creation.h"
#include "expr/operand_scanner.h"
#include "expr/result_registers.h"
#include "expr/structure_names.h"
#include "expr/variable_tables.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kAreaExpected = 121;
constexpr int32_t kBeyondBounds = 207;
constexpr int32_t kNotDeclared = 215;
constexpr int32_t kNoMemory = 240;
constexpr int32_t kAlreadySized = 241;
constexpr int32_t kAreaWithoutMemory = 243;
constexpr int32_t kNotOnObjects = 272;
constexpr int32_t kNotAssignable = 275;
constexpr int32_t kAreaTooSmall = 276;
constexpr int32_t kOnlyUndimensioned = 278;

std::string_view& LineRest() { return gInterpreter.lineRest; }

// What a sizing gives: a number of bytes (kind 'b'), or a structure's size, kind and number.
struct Sizing {
    int64_t size = 0;
    char kind = 'b';
    int32_t structNumber = -1;
};

bool ReadSizing(const TParStack& context, Sizing& sizing) {
    const std::string_view rest = TrimBlanks(LineRest());
    // A byte up to '@' (a digit, a sign, a bracket, a quote, a type character) starts a size.
    if (!rest.empty() && uint8_t(rest.front()) > '@') {
        std::string name(rest);
        UpperName(name);
        if (const std::optional<StructureShape> shape = FindStructureByName(name)) {
            LineRest() = {};
            sizing = {shape->size, shape->kind, shape->number};
            return true;
        }
    }
    EvaluateExpression(context, kToLineEnd, EvalMode::Numeric);
    if (gResult.failed) return false;
    sizing.size = WholeNumberOfResult();
    return true;
}

void TakeBlock(TVarPtr& area, uint8_t* block, const Sizing& sizing) {
    area.bytes = block;
    area.ownedBlock = block;
    area.size = int32_t(sizing.size);
    area.kind = sizing.kind;
    area.structNumber = sizing.structNumber;
}

// A block of its own for an area, or its own block resized. A failed resize keeps the old
// block and its bytes. Reports whether the memory was there.
bool SizeArea(TVarPtr& area, const Sizing& sizing) {
    if (area.ownedBlock) {
        uint8_t* const old = area.ownedBlock;
        const int64_t oldSize = gAreaBlocks.StartingAt(old) ? gAreaBlocks.StartingAt(old)->size : 0;
        uint8_t* block = gAreaBlocks.Resize(old, sizing.size);
        if (!block) return false;
        FollowMovedBlock(old, oldSize, block);
        TakeBlock(area, block, sizing);
        return true;
    }
    uint8_t* block = gAreaBlocks.Allocate(sizing.size, BlockOwner::Area);
    if (!block) {
        ClearAreaEntry(area);
        return false;
    }
    TakeBlock(area, block, sizing);
    return true;
}

void SizeNamedArea(const TParStack& context, const std::string& target, const Sizing& sizing) {
    AreaLocation location;
    if (!LocateArea(context, target, location)) return;
    TVarPtr& area = location.Entry();
    if (area.ownedBlock && sizing.kind != 'b') return RaiseError(kAlreadySized);
    if (!SizeArea(area, sizing)) RaiseError(kNoMemory);
}

// Elements whose new block cannot be had stay without memory; a failed resize keeps the
// element's block and is reported.
void SizeAreaArray(const std::string& name, const Sizing& sizing) {
    size_t first = 0;
    int32_t count = 0;
    if (!LocateAreaArray(name, first, count)) return;
    bool resizeFailed = false;
    for (int32_t n = 0; n < count; ++n) {
        TVarPtr& element = gArrays.areas[first + size_t(n)];
        const bool resizing = element.ownedBlock != nullptr;
        if (!SizeArea(element, sizing) && resizing) resizeFailed = true;
    }
    if (resizeFailed) RaiseError(kNoMemory);
}

template <class Table>
int32_t* AddressVariable(Table& table, const std::string& name) {
    const int32_t index = table.Find(name);
    if (index == 0) {
        RaiseError(kNotDeclared, name);
        return nullptr;
    }
    return &table[index].value;
}

int32_t* FindAddressVariable(const std::string& name) {
    return name.ends_with('&') ? AddressVariable(gVariables.longs, name) : AddressVariable(gVariables.ints, name);
}

uint8_t* BlockAt(int32_t value) { return reinterpret_cast<uint8_t*>(uintptr_t(uint32_t(value))); }
int32_t AddressValue(const uint8_t* block) { return int32_t(reinterpret_cast<uintptr_t>(block)); }

// An integer variable holding a block's address: its table block is resized (kept when that
// fails, and reported); any other value gets a new block, the memory it named left alone.
void SizeAddressVariable(const std::string& name, int64_t size) {
    int32_t* value = FindAddressVariable(name);
    if (!value) return;
    uint8_t* const old = BlockAt(*value);
    if (const AreaBlock* block = gAreaBlocks.StartingAt(old)) {
        const int64_t oldSize = block->size;
        uint8_t* resized = gAreaBlocks.Resize(old, size);
        if (!resized) return RaiseError(kNoMemory);
        FollowMovedBlock(old, oldSize, resized);
        *value = AddressValue(resized);
        return;
    }
    *value = AddressValue(gAreaBlocks.Allocate(size, BlockOwner::AddressVariable));
}

// Token 111: target, size or structure name.
void StmtAreaDimension(TParStack& context) {
    const std::string target = TakeNameArgument();
    Sizing sizing;
    if (!ReadSizing(context, sizing)) return;
    if (target.ends_with("#[]")) return SizeAreaArray(target.substr(0, target.size() - 2), sizing);
    if (target.ends_with('#')) return SizeNamedArea(context, target, sizing);
    if ((target.ends_with('&') || target.ends_with('%')) && sizing.kind == 'b')
        return SizeAddressVariable(target, sizing.size);
    RaiseError(kAreaExpected);
}

void ReleaseAreaArray(const std::string& name) {
    size_t first = 0;
    int32_t count = 0;
    if (!LocateAreaArray(name, first, count)) return;
    for (int32_t n = 0; n < count; ++n) ReleaseAreaBlock(gArrays.areas[first + size_t(n)]);
}

// Only a block of the table is freed; a number naming other memory leaves it and the variable alone.
void ReleaseAddressVariable(const std::string& name) {
    int32_t* value = FindAddressVariable(name);
    if (value && *value != 0 && ReleaseBlockAt(uint32_t(*value))) *value = 0;
}

bool ReleaseTarget(const TParStack& context, const std::string& name) {
    if (name.ends_with("#[]")) {
        ReleaseAreaArray(name.substr(0, name.size() - 2));
    } else if (NamesArea(name)) {
        AreaLocation location;
        if (LocateArea(context, name, location)) ReleaseAreaBlock(location.Entry());
    } else if (name.ends_with('&') || name.ends_with('%')) {
        ReleaseAddressVariable(name);
    } else {
        RaiseError(kAreaExpected);
        return false;
    }
    return !gResult.failed;
}

// Token 110: a list of targets, or `*` for the area value the last evaluation left.
void StmtAreaRelease(TParStack& context) {
    std::string_view& rest = LineRest();
    if (TrimBlanks(rest) == "*") {
        if (gResult.resultAreaKind != ' ' && gResult.resultInt > 0) ReleaseBlockAt(uint32_t(gResult.resultInt));
        return;
    }
    gResult.failed = false;
    while (!rest.empty()) {
        const size_t comma = FindListComma(rest);
        std::string name(TrimBlanks(rest.substr(0, comma)));
        rest = comma == rest.size() ? std::string_view() : rest.substr(comma + 1);
        UpperName(name);
        if (!ReleaseTarget(context, name)) return;
    }
}

// The bytes one value of a typed write puts into the area.
using ValueBytes = std::string (*)();

std::string LowBytes(size_t width) {
    const uint32_t value = uint32_t(gResult.resultInt);
    std::string bytes(width, '\0');
    for (size_t i = 0; i < width; ++i) bytes[i] = char(value >> (8 * i));
    return bytes;
}

std::string ByteOf() { return LowBytes(1); }
std::string WordOf() { return LowBytes(2); }
std::string LongOf() { return LowBytes(4); }
std::string TerminatedTextOf() { return gResult.Text() + '\0'; }
std::string TextOf() { return gResult.Text(); }
std::string FloatOf() {
    std::string bytes(sizeof(double), '\0');
    std::memcpy(bytes.data(), &gResult.resultFloat, sizeof(double));
    return bytes;
}
std::string WideTextOf() { return WideBytesOf(gResult.Text()) + std::string(2, '\0'); }

bool IsWriteTarget(std::string_view target) {
    return target.ends_with('#') || target.ends_with('&') || target.ends_with('%') || Contains(target, "#[");
}

// The target's text without taking it from the line rest: it is evaluated there.
std::string PeekTarget() {
    const std::string_view rest = LineRest();
    std::string target(TrimBlanks(rest.substr(0, rest.find(','))));
    UpperName(target);
    return target;
}

// The target's address and limit: an area's size, none for an address in an integer variable.
bool ReadWriteTarget(const TParStack& context, AreaOperand& operand) {
    const std::string target = PeekTarget();
    if (!IsWriteTarget(target)) return FailEvaluation(kAreaExpected);
    if (!ReadAreaOperand(context, ',', operand)) return false;
    if (operand.kind == 'o') return FailEvaluation(kNotOnObjects, target);
    if (operand.kind != ' ' && operand.limit == 0) return FailEvaluation(kAreaWithoutMemory);
    return true;
}

// target, offset = values: each value at the offset, which moves on by the value's width. A
// value that would leave the area (or the memory an address names) is skipped with 207.
void WriteValues(const TParStack& context, ValueBytes bytesOf) {
    AreaOperand operand;
    if (!ReadWriteTarget(context, operand)) return;
    EvaluateExpression(context, '=', EvalMode::Numeric);
    if (gResult.failed) return;
    int64_t offset = WholeNumberOfResult();
    gResult.argsExhausted = false;
    while (!gResult.argsExhausted && !LineRest().empty()) {
        EvaluateExpression(context, kPrintMode, EvalMode::AnyType);
        if (gResult.failed) return;
        const std::string bytes = bytesOf();
        const int64_t width = int64_t(bytes.size());
        if (!AccessibleRange(operand.address, offset, width, operand.limit, MemoryAccess::Write)) {
            RaiseError(kBeyondBounds);
            continue;
        }
        std::memcpy(reinterpret_cast<void*>(uintptr_t(operand.address + uint32_t(offset))), bytes.data(), bytes.size());
        offset += width;
    }
}

void StmtAreaWriteBytes(TParStack& context) { WriteValues(context, ByteOf); }
void StmtAreaWriteWords(TParStack& context) { WriteValues(context, WordOf); }
void StmtAreaWriteLongs(TParStack& context) { WriteValues(context, LongOf); }
void StmtAreaWriteStrings(TParStack& context) { WriteValues(context, TerminatedTextOf); }
void StmtAreaWriteChars(TParStack& context) { WriteValues(context, TextOf); }
void StmtAreaWriteFloats(TParStack& context) { WriteValues(context, FloatOf); }
void StmtAreaWriteWide(TParStack& context) { WriteValues(context, WideTextOf); }

// The value an assignment gives an area, taken from the registers before the target's
// indices are evaluated.
struct AssignedValue {
    char kind = ' ';
    uint32_t address = 0;  // for NEW's result ('n'): the structure number
    int32_t size = 0;
    int32_t structNumber = 0;
};

// Copies an area's bytes (or a structure view's) into the target's memory, which must hold them.
void CopyIntoArea(TVarPtr& area, const AssignedValue& value, const std::string& target) {
    if (!area.bytes) return RaiseError(kAreaWithoutMemory);
    if (area.size < value.size) return RaiseError(kAreaTooSmall, target);
    const uint32_t to = AreaAddress(area);
    if (!AccessibleRange(value.address, 0, value.size, std::nullopt, MemoryAccess::Read) ||
        !AccessibleRange(to, 0, value.size, area.size, MemoryAccess::Write))
        return RaiseError(kBeyondBounds, target);
    std::memmove(area.bytes, reinterpret_cast<const void*>(uintptr_t(value.address)), size_t(value.size));
}

// A number: the area now points at memory it does not own. Its own block stays its own, to
// be freed by name, but no longer bounds what the new address may reach, and no layout is
// laid over memory nobody vouches for.
void PointAreaAt(TVarPtr& area, uint32_t address) {
    area.bytes = reinterpret_cast<uint8_t*>(uintptr_t(address));
    area.kind = ' ';
    area.size = 0;
}

// An object takes the bytes of another object of its class, or a number; nothing else.
void StoreIntoObject(TVarPtr& object, const AssignedValue& value, const std::string& target) {
    if (value.kind == 'o' && value.structNumber == object.structNumber) return CopyIntoArea(object, value, target);
    if (value.kind == ' ') return PointAreaAt(object, value.address);
    RaiseError(kNotAssignable, target);
}

// NEW's result makes an object of an area that has no memory yet.
void CreateObject(const TParStack& context, const AreaLocation& location, const AssignedValue& value,
                  const std::string& target) {
    TVarPtr& area = location.Entry();
    if (area.bytes) return RaiseError(kOnlyUndimensioned, target);
    const int32_t structNumber = int32_t(value.address);
    if (GiveObjectBlock(area, structNumber)) RunConstructor(context, target, structNumber);
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::AreaDimension, StmtAreaDimension},
    {StatementToken::AreaRelease, StmtAreaRelease},
    {StatementToken::AreaWriteBytes, StmtAreaWriteBytes},
    {StatementToken::AreaWriteWords, StmtAreaWriteWords},
    {StatementToken::AreaWriteLongs, StmtAreaWriteLongs},
    {StatementToken::AreaWriteStrings, StmtAreaWriteStrings},
    {StatementToken::AreaWriteChars, StmtAreaWriteChars},
    {StatementToken::AreaWriteFloats, StmtAreaWriteFloats},
    {StatementToken::AreaWriteWide, StmtAreaWriteWide},
};

}  // namespace

void StoreArea(const TParStack& context, const std::string& target) {
    EvaluateExpression(context, kToLineEnd, EvalMode::Object);
    if (gResult.failed) return;
    const AssignedValue value{gResult.resultAreaKind, uint32_t(gResult.resultInt), gResult.resultAreaSize,
                              gResult.resultAreaStruct};
    AreaLocation location;
    if (!LocateArea(context, target, location)) return;
    TVarPtr& area = location.Entry();
    if (area.kind == 'o') return StoreIntoObject(area, value, target);
    if (value.kind == 'n') return CreateObject(context, location, value, target);
    if (value.kind == 'o') return RaiseError(kNotOnObjects, target);
    if (value.kind != ' ') return CopyIntoArea(area, value, target);
    PointAreaAt(area, value.address);
}

std::span<const StatementBinding> AreaStatementBindings() { return kBindings; }

}  // namespace tandel
