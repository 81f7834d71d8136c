// The functions of memory areas: typed reads, search, kind, size, and the item list into an area.
#include "expr/area_functions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "expr/area_blocks.h"
#include "expr/area_entries.h"
#include "expr/area_texts.h"
#include "expr/array_tables.h"
#include "expr/evaluator.h"
#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/name_case.h"
#include "expr/operand_scanner.h"
#include "expr/result_registers.h"
#include "graphics/picture_state.h"
#include "gui/function_results.h"
#include "gui/item_list.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kIdentifierExpected = 131;
constexpr int32_t kBeyondBounds = 207;
constexpr int32_t kNotDeclared = 215;
constexpr int32_t kAreaWithoutMemory = 243;
// A zero-terminated read of raw memory looks no further than this for its zero.
constexpr int64_t kLongestTerminatedRead = 1 << 24;

std::string_view& LineRest() { return gInterpreter.lineRest; }

const uint8_t* BytesAt(uint32_t address, int64_t offset) {
    return reinterpret_cast<const uint8_t*>(uintptr_t(address + uint32_t(offset)));
}

// address, offset: the memory a read starts at.
bool ReadStart(const TParStack& context, AreaOperand& operand, int64_t& offset, char delimiter) {
    if (!ReadAreaOperand(context, ',', operand)) return false;
    EvaluateExpression(context, delimiter, EvalMode::Numeric);
    if (gResult.failed) return false;
    offset = WholeNumberOfResult();
    return true;
}

// `width` bytes at the start, or nothing after 207 when they lie outside the area or are no
// memory the process may read.
const uint8_t* ReadableBytes(const TParStack& context, int64_t width, bool& handled) {
    handled = true;
    AreaOperand operand;
    int64_t offset = 0;
    if (!ReadStart(context, operand, offset, ')')) return nullptr;
    if (!AccessibleRange(operand.address, offset, width, operand.limit, MemoryAccess::Read)) {
        FailEvaluation(kBeyondBounds);
        return nullptr;
    }
    return BytesAt(operand.address, offset);
}

uint32_t LittleEndian(const uint8_t* bytes, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= uint32_t(bytes[i]) << (8 * i);
    return value;
}

void GiveUnsigned(const TParStack& context, bool& handled, size_t width) {
    if (const uint8_t* bytes = ReadableBytes(context, int64_t(width), handled))
        GiveLongResult(int32_t(LittleEndian(bytes, width)));
}

void FuncAreaReadByte(const TParStack& context, bool& handled) { GiveUnsigned(context, handled, 1); }
void FuncAreaReadWord(const TParStack& context, bool& handled) { GiveUnsigned(context, handled, 2); }
void FuncAreaReadLong(const TParStack& context, bool& handled) { GiveUnsigned(context, handled, 4); }

void FuncAreaReadFloat(const TParStack& context, bool& handled) {
    double value = 0.0;
    const uint8_t* bytes = ReadableBytes(context, sizeof value, handled);
    if (!bytes) return;
    std::memcpy(&value, bytes, sizeof value);
    GiveFloatResult(value);
}

// address, offset, length: exactly `length` bytes.
void FuncAreaReadChars(const TParStack& context, bool& handled) {
    handled = true;
    AreaOperand operand;
    int64_t offset = 0;
    if (!ReadStart(context, operand, offset, ',')) return;
    EvaluateExpression(context, ')', EvalMode::Numeric);
    if (gResult.failed) return;
    const int64_t length = WholeNumberOfResult();
    if (!AccessibleRange(operand.address, offset, length, operand.limit, MemoryAccess::Read)) {
        FailEvaluation(kBeyondBounds);
        return;
    }
    GiveStringResult(std::string(reinterpret_cast<const char*>(BytesAt(operand.address, offset)), size_t(length)));
}

// The bytes from the start up to the end of what may be read there: an area's end, the end of
// its table block, or of the readable memory. 207 when the start itself lies outside.
bool ReadableRun(const TParStack& context, const uint8_t*& bytes, int64_t& extent, bool& handled) {
    handled = true;
    AreaOperand operand;
    int64_t offset = 0;
    if (!ReadStart(context, operand, offset, ')')) return false;
    extent = ReadableExtent(operand.address, offset, operand.limit, kLongestTerminatedRead);
    const bool atAreaEnd = operand.limit && offset == *operand.limit;
    if (extent == 0 && !atAreaEnd) return FailEvaluation(kBeyondBounds);
    bytes = BytesAt(operand.address, offset);
    return true;
}

// Up to the first zero byte, or the end of the area.
void FuncAreaReadString(const TParStack& context, bool& handled) {
    const uint8_t* bytes = nullptr;
    int64_t extent = 0;
    if (!ReadableRun(context, bytes, extent, handled)) return;
    const auto* zero = static_cast<const uint8_t*>(std::memchr(bytes, 0, size_t(extent)));
    const size_t length = zero ? size_t(zero - bytes) : size_t(extent);
    GiveStringResult(std::string(reinterpret_cast<const char*>(bytes), length));
}

// Two-byte units up to the first zero unit, or the end of the area.
void FuncAreaReadWide(const TParStack& context, bool& handled) {
    const uint8_t* bytes = nullptr;
    int64_t extent = 0;
    if (!ReadableRun(context, bytes, extent, handled)) return;
    size_t units = 0;
    while (units < size_t(extent / 2) && (bytes[2 * units] | bytes[2 * units + 1]) != 0) ++units;
    GiveStringResult(AnsiOfWide(bytes, units));
}

// The newest area of that name, which must have memory.
const TVarPtr* SizedArea(const std::string& name) {
    const TVarPtr* area = FindNamedArea(name);
    if (area && !area->bytes) {
        FailEvaluation(kAreaWithoutMemory);
        return nullptr;
    }
    return area;
}

// area name, offset, text: where the text first occurs from the offset on (0 right there),
// or -1.
void FuncAreaSearch(const TParStack& context, bool& handled) {
    handled = true;
    const std::string name = TakeNameArgument();
    if (!SizedArea(name)) return;
    EvaluateExpression(context, ',', EvalMode::Numeric);
    if (gResult.failed) return;
    const int64_t offset = WholeNumberOfResult();
    std::string text;
    if (!ReadText(context, text)) return;
    // Looked up again: the arguments may have called a procedure that grew the area table.
    const TVarPtr* area = SizedArea(name);
    if (!area) return;
    const uint32_t address = AreaAddress(*area);
    const int64_t limit = area->kind == ' ' ? 0 : area->size;
    if (!RangeFits(offset, 0, limit)) {
        FailEvaluation(kBeyondBounds, name);
        return;
    }
    if (!AccessibleRange(address, offset, limit - offset, limit, MemoryAccess::Read)) {
        FailEvaluation(kBeyondBounds, name);
        return;
    }
    const std::string_view searched(reinterpret_cast<const char*>(area->bytes) + offset, size_t(limit - offset));
    const size_t found = searched.find(text);
    GiveIntegerResult(found == std::string_view::npos ? -1 : int32_t(found));
}

// The text of the only argument, up to the call's closing parenthesis, which is taken too.
std::string TakeWholeArgument() {
    std::string_view& rest = LineRest();
    const size_t close = FindTopLevel(rest, [](char c) { return c == ')'; });
    std::string text(TrimBlanks(rest.substr(0, close)));
    rest = close < rest.size() ? rest.substr(close + 1) : std::string_view();
    return text;
}

// area: its kind character, " " without memory.
void FuncAreaKind(const TParStack& context, bool& handled) {
    handled = true;
    std::string name = TakeWholeArgument();
    UpperName(name);
    if (!NamesArea(name)) {
        FailEvaluation(kIdentifierExpected);
        return;
    }
    AreaLocation location;
    if (LocateArea(context, name, location)) GiveStringResult(std::string(1, location.Entry().kind));
}

// The errors an evaluation raises, kept from the program until the caller decides.
class HeldBackErrors {
public:
    HeldBackErrors() : saved_(gErrors) {
        gErrors.pendingNumber = 0;
        gErrors.errorLevel = kOnlyRecord;
    }
    ~HeldBackErrors() { Restore(); }
    // Ends holding back; the number of the first error held, 0 for none.
    int32_t Restore() {
        if (restored_) return held_;
        restored_ = true;
        held_ = gErrors.pendingNumber;
        heldText_ = gErrors.pendingText;
        gErrors.pendingNumber = saved_.pendingNumber;
        gErrors.pendingLine = saved_.pendingLine;
        gErrors.pendingText = saved_.pendingText;
        gErrors.errorLevel = saved_.errorLevel;
        gErrors.lastReportKind = saved_.lastReportKind;
        return held_;
    }
    const std::string& Text() const { return heldText_; }

private:
    static constexpr int32_t kOnlyRecord = -2;
    ErrorState saved_;
    bool restored_ = false;
    int32_t held_ = 0;
    std::string heldText_;
};

// The size of whatever the operand evaluates to: a text its length, a float 8, else 4.
// Errors are held back: an undeclared name gives -1, and any other is raised with the operand.
void SizeOfValue(const TParStack& context, const std::string& operand) {
    const std::string_view after = LineRest();
    LineRest() = operand;
    HeldBackErrors held;
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    const ValueType type = gResult.resultType;
    const int32_t length = int32_t(gResult.Text().size());
    const int32_t error = held.Restore();
    LineRest() = after;
    gResult.failed = false;
    if (error == kNotDeclared) return GiveIntegerResult(-1);
    if (error != 0 && error != kAreaWithoutMemory) return RaiseError(error, held.Text() + " " + operand);
    if (type == ValueType::Int || type == ValueType::Long) MeasurePictureHandle(gResult.resultInt);
    GiveIntegerResult(type == ValueType::String ? length : type == ValueType::Float ? 8 : 4);
}

// operand: a whole array its element count, an area its block size, anything else its value's size.
void FuncSizeOf(const TParStack& context, bool& handled) {
    handled = true;
    std::string operand = TakeWholeArgument();
    std::string name = operand;
    UpperName(name);
    if (name.ends_with("[]")) {
        const int32_t index = gArrays.arrays.Find(std::string_view(name).substr(0, name.size() - 2));
        return GiveIntegerResult(index == 0 ? -1 : std::max(ElementCount(gArrays.arrays[index]), 0));
    }
    if (NamesArea(name)) {
        HeldBackErrors held;
        AreaLocation location;
        const bool found = LocateArea(context, name, location);
        const int32_t error = held.Restore();
        gResult.failed = false;
        if (error == kNotDeclared) return GiveIntegerResult(-1);
        if (!found) return RaiseError(error, held.Text() + " " + operand);
        const TVarPtr& area = location.Entry();
        return GiveIntegerResult(area.bytes ? area.size : 0);
    }
    SizeOfValue(context, operand);
}

// The room from an address on: an area's size, else what remains of the table block there.
std::optional<int64_t> RoomAt(uint32_t address, char kind, int32_t size) {
    if (kind != ' ') return size;
    const AreaBlock* block = gAreaBlocks.Holding(address);
    if (!block) return std::nullopt;
    return block->size - int64_t(address - uint32_t(reinterpret_cast<uintptr_t>(block->address)));
}

// The target of the item list: an area with memory, or a long variable holding an address.
bool ListTarget(const std::string& name, uint32_t& address, std::optional<int64_t>& room) {
    if (name.ends_with('&')) {
        const int32_t index = gVariables.longs.Find(name);
        if (index == 0) return FailEvaluation(kNotDeclared, name);
        address = uint32_t(gVariables.longs[index].value);
        room = RoomAt(address, ' ', 0);
        return true;
    }
    const TVarPtr* area = SizedArea(name);
    if (!area) return false;
    address = AreaAddress(*area);
    room = RoomAt(address, area->kind, area->size);
    return true;
}

// area, separator: the entries, each followed by the separator, as long as they fit with
// the closing zero byte; the number of bytes written, the zero included.
void FuncListToArea(const TParStack& context, bool& handled) {
    handled = true;
    const std::string name = TakeNameArgument();
    std::string separator;
    if (!ReadText(context, separator)) return;
    uint32_t address = 0;
    std::optional<int64_t> room;
    if (!ListTarget(name, address, room)) return;
    if (!room || !AccessibleRange(address, 0, *room, room, MemoryAccess::Write)) {
        FailEvaluation(kBeyondBounds, name);
        return;
    }
    std::string text;
    for (const std::string& entry : gItemList.Entries()) {
        if (int64_t(text.size() + entry.size() + separator.size()) + 1 > *room) break;
        text += entry;
        text += separator;
    }
    if (*room > 0) text += '\0';
    std::memcpy(reinterpret_cast<void*>(uintptr_t(address)), text.data(), text.size());
    GiveIntegerResult(int32_t(text.size()));
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::AreaReadByte, FuncAreaReadByte},
    {FunctionToken::AreaReadWord, FuncAreaReadWord},
    {FunctionToken::AreaReadLong, FuncAreaReadLong},
    {FunctionToken::AreaReadString, FuncAreaReadString},
    {FunctionToken::AreaReadChars, FuncAreaReadChars},
    {FunctionToken::AreaReadFloat, FuncAreaReadFloat},
    {FunctionToken::AreaReadWide, FuncAreaReadWide},
    {FunctionToken::AreaSearch, FuncAreaSearch},
    {FunctionToken::AreaKind, FuncAreaKind},
    {FunctionToken::SizeOf, FuncSizeOf},
    {FunctionToken::ListToArea, FuncListToArea},
};

}  // namespace

std::span<const FunctionBinding> AreaFunctionBindings() { return kBindings; }

}  // namespace tandel
