// The member resolver: finds a member by name in the structure an area carries and moves
// its bytes by the member's type.
#include "expr/member_resolver.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "expr/area_entries.h"
#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "expr/structure_tables.h"
#include "expr/variable_tables.h"
#include "interp/errors.h"
#include "system/readable_memory.h"

namespace tandel {
namespace {

// The error numbers reported through FailEvaluation and RaiseError. LocateMember picks 274 over
// 273 when the structure's kind is 'o'.
constexpr int32_t kOutOfBounds = 207;
constexpr int32_t kNotDeclared = 215;
constexpr int32_t kAreaWithoutMemory = 243;
constexpr int32_t kProtectedMember = 270;
constexpr int32_t kNotInStructure = 273;
constexpr int32_t kNotInObject = 274;
constexpr int32_t kNotAssignable = 275;
constexpr int32_t kStructureTooSmall = 276;

// Erasing one character less than its length keeps the final dot. ".SUPER.RUN@" loses six
// characters and becomes ".RUN@".
constexpr std::string_view kSuper = ".SUPER.";

// Where a member lies. Kept as the area's location and the member's offset, since evaluating
// a value may move area entries and blocks.
struct MemberPlace {
    AreaLocation area;
    std::string areaName;
    char type = ' ';  // the member's suffix, or ' ' for an embedded part
    int32_t offset = 0;
    int32_t size = 0;
    // Set only for typed members. For a '@' member, LoadMember hands it out as the result value.
    int32_t methodLine = 0;
    // Copied from the area so that an embedded part's view can carry its structure number in
    // resultAreaStruct.
    int32_t structNumber = 0;
};

// `.SUPER.M@` becomes `.M@`, looked up past the first method found; `.M@` gets the prefix.
std::string CompletedName(std::string name, bool& skipFirstMethod) {
    // The SUPER form is cut first, so its remaining leading dot then receives gStructures.prefix
    // like any other ".M" name. This gives SplitPath a full path to split.
    skipFirstMethod = name.starts_with(kSuper);
    if (skipFirstMethod) name.erase(0, kSuper.size() - 1);
    if (name.starts_with('.')) name.insert(0, gStructures.prefix);
    return name;
}

// Splits `A#.M` or `A#[1].M` at its first member dot.
bool SplitPath(const std::string& name, std::string& areaName, std::string& memberName) {
    // npos is the largest size_t, so min picks whichever marker comes first, and npos only when
    // neither occurs. For "A#[1].X%", "#." is absent and "]." sits at 4, giving area "A#[1]" and
    // member "X%".
    const size_t hash = name.find("#.");
    const size_t bracket = name.find("].");
    const size_t dot = std::min(hash, bracket);
    if (dot == std::string::npos) return false;
    areaName = name.substr(0, dot + 1);
    memberName = name.substr(dot + 2);
    return true;
}

bool IsTypedName(std::string_view name) {
    // A suffix marks a typed member. A name without one, including an empty name, is treated as an
    // embedded part.
    return !name.empty() && std::string_view("!$%&#@").find(name.back()) != std::string_view::npos;
}

const TStruktVar* FindTypedMember(const TStruktur& entry, const std::string& memberName, bool skipFirstMethod) {
    bool skip = skipFirstMethod;
    // The scan runs backwards, so among members sharing a name the last one declared wins. With
    // skipping, only the first matching '@' met is passed over, and a non-method match is returned
    // at once.
    for (int32_t m = entry.lastMember; m >= entry.firstMember; --m) {
        const TStruktVar& member = gStructures.members[size_t(m)];
        if (member.name != memberName) continue;
        if (member.type == '@' && skip) {
            skip = false;
            continue;
        }
        return &member;
    }
    return nullptr;
}

// Private and protected members only for the methods running on that very object.
bool TakeTypedMember(const TStruktVar& member, MemberPlace& place) {
    // Only '+' members are open to every caller. Any other visibility needs gStructures.self to
    // equal the area name exactly as split from the path.
    if (member.visibility != '+' && gStructures.self != place.areaName)
        return FailEvaluation(kProtectedMember, member.name);
    place.type = member.type;
    place.offset = member.offset;
    place.size = member.size;
    place.methodLine = member.methodLine;
    return true;
}

// An embedded part `P` covers the members copied in under the prefix `P!`.
bool FindPart(const TStruktur& entry, const std::string& partName, MemberPlace& place) {
    // The part spans from the offset of the first matching member in declaration order to the
    // furthest member end. With "P!A%" at 8 (size 2) and "P!B&" at 12 (size 4), the result is
    // offset 8, size 8.
    const std::string prefix = partName + '!';
    int64_t start = -1;
    int64_t end = 0;
    for (int32_t m = entry.firstMember; m <= entry.lastMember; ++m) {
        const TStruktVar& member = gStructures.members[size_t(m)];
        if (!member.name.starts_with(prefix)) continue;
        if (start < 0) start = member.offset;
        end = std::max<int64_t>(end, int64_t(member.offset) + member.size);
    }
    if (start < 0) return false;
    place.type = ' ';
    place.offset = int32_t(start);
    place.size = int32_t(end - start);
    return true;
}

const TStruktur* StructureOf(const TVarPtr& area) {
    // Only kinds 's' and 'o' carry a structure number. Every other kind gives null, which
    // LocateMember reports as 215.
    const bool structured = area.kind == 's' || area.kind == 'o';
    return structured ? StructureNumbered(area.structNumber) : nullptr;
}

bool LocateMember(const TParStack& context, const std::string& written, MemberPlace& place) {
    bool skipFirstMethod = false;
    const std::string name = CompletedName(written, skipFirstMethod);
    std::string memberName;
    if (!SplitPath(name, place.areaName, memberName)) return FailEvaluation(kNotDeclared, name);
    // Only a bare name ending in '#' must already appear in the area table, where a zero from Find
    // counts as undeclared. Indexed names such as "A#[1]" go straight to LocateArea.
    const bool plainArea = place.areaName.ends_with('#');
    if (plainArea && gVariables.areas.Find(place.areaName) == 0) return FailEvaluation(kNotDeclared, name);
    if (!LocateArea(context, place.areaName, place.area)) return false;
    const TVarPtr& area = place.area.Entry();
    if (!area.bytes) return FailEvaluation(kAreaWithoutMemory);
    // Areas sized in bytes or pointing at foreign memory have no layout, so no members.
    const TStruktur* entry = StructureOf(area);
    if (!entry) return FailEvaluation(kNotDeclared, name);
    place.structNumber = area.structNumber;
    const int32_t missing = entry->kind == 'o' ? kNotInObject : kNotInStructure;
    // An untyped name that matches no part falls through to the 273 or 274 error.
    if (!IsTypedName(memberName)) return FindPart(*entry, memberName, place) || FailEvaluation(missing, memberName);
    const TStruktVar* member = FindTypedMember(*entry, memberName, skipFirstMethod);
    if (!member) return FailEvaluation(missing, memberName);
    return TakeTypedMember(*member, place);
}

// The member's bytes, when they lie inside the area (or, for memory the area does not own,
// in memory the system lets the process read or write).
uint8_t* MemberBytes(const MemberPlace& place, bool writing) {
    // The entry is fetched again from the stored location, because the area may have moved or lost
    // its memory since LocateMember ran.
    const TVarPtr& area = place.area.Entry();
    if (!area.bytes) {
        FailEvaluation(kAreaWithoutMemory);
        return nullptr;
    }
    uint8_t* const bytes = area.bytes + place.offset;
    const std::optional<int64_t> limit = AreaLimit(area);
    // With a known limit, the member must end inside it: offset 8, size 4 and limit 10 fail, since
    // 12 > 10. Without a limit, the system is asked about read or write access depending on the
    // direction.
    const bool fits = limit ? int64_t(place.offset) + place.size <= *limit
                            : (writing ? IsWritableRange(bytes, size_t(place.size)) : IsReadableRange(bytes, size_t(place.size)));
    if (!fits) {
        FailEvaluation(kOutOfBounds, place.areaName);
        return nullptr;
    }
    return bytes;
}

void LoadText(const uint8_t* bytes, int32_t size) {
    const auto* text = reinterpret_cast<const char*>(bytes);
    gResult.resultType = ValueType::String;
    // strnlen stops at the first zero byte or at the member's size. A '#' field filled to its end
    // without a terminator is therefore read whole.
    gResult.Text().assign(text, strnlen(text, size_t(size)));
    const StringNumbers numbers = NumbersOfString(gResult.Text());
    gResult.resultInt = numbers.integer;
    gResult.resultFloat = numbers.number;
}

void LoadNumber(int32_t value, ValueType type) {
    gResult.resultType = type;
    // Both numeric registers and the text hold the same value, so the result reads alike as
    // integer, float or string.
    gResult.resultInt = value;
    gResult.resultFloat = value;
    FormatInteger(value, gResult.Text());
}

void LoadMember(const MemberPlace& place, const uint8_t* bytes, EvalMode mode) {
    switch (place.type) {
        case '!': {
            double value = 0;
            std::memcpy(&value, bytes, sizeof value);
            gResult.resultType = ValueType::Float;
            gResult.resultFloat = value;
            gResult.resultInt = IntegerOfDouble(value);
            FormatFloat(value, gResult.Text());
            return;
        }
        case '&': {
            // In AddressOf mode, a '&' member yields the address of its bytes, cut to 32 bits,
            // instead of its contents.
            if (mode == EvalMode::AddressOf)
                return LoadNumber(int32_t(reinterpret_cast<uintptr_t>(bytes)), ValueType::Address);
            int32_t value = 0;
            std::memcpy(&value, bytes, sizeof value);
            return LoadNumber(value, ValueType::Long);
        }
        case '%': {
            // The two bytes are read unsigned, so FF FF gives 65535, not -1.
            uint16_t value = 0;
            std::memcpy(&value, bytes, sizeof value);
            return LoadNumber(value, ValueType::Int);
        }
        case '$':
        case '#': return LoadText(bytes, place.size);
        case '@':
            // A method has no bytes. Its result is the method line plus the area name as text,
            // which is why ReadMemberValue passes nullptr here.
            gResult.resultType = ValueType::Member;
            gResult.resultInt = gResult.resultFloat = place.methodLine;
            gResult.Text() = place.areaName;
            return;
        default:
            // An embedded part becomes a view: its address, kind 's', size and structure number.
            // StoreView accepts only this kind of result.
            gResult.resultType = ValueType::Member;
            gResult.resultInt = int32_t(reinterpret_cast<uintptr_t>(bytes));
            gResult.resultFloat = gResult.resultInt;
            gResult.resultAreaKind = 's';
            gResult.resultAreaSize = place.size;
            gResult.resultAreaStruct = place.structNumber;
            FormatInteger(gResult.resultInt, gResult.Text());
    }
}

void StoreText(uint8_t* bytes, const std::string& text, int32_t room, bool terminated) {
    // For '$' the room includes the terminator: with room 8, "ABCDEFGHIJ" copies 7 bytes and a
    // zero, while '#' copies 8 and no zero. Bytes beyond the copied text are left as they were.
    const size_t count = std::min(text.size(), size_t(terminated ? room - 1 : room));
    std::memcpy(bytes, text.data(), count);
    if (terminated) bytes[count] = 0;
}

// A structure view copied into an embedded part; anything else cannot be.
void StoreView(const MemberPlace& place, uint8_t* bytes, const std::string& target) {
    if (gResult.resultAreaKind != 's') return RaiseError(kNotAssignable, target);
    // When the area has a limit, room runs from the part's offset to the area's end. A view may
    // therefore be longer than the part and cover the members after it.
    const int64_t room = AreaLimit(place.area.Entry()).value_or(place.size) - place.offset;
    if (gResult.resultAreaSize > room) return RaiseError(kStructureTooSmall, target);
    // The view's address is rebuilt from the 32-bit resultInt. memmove allows the source to
    // overlap the destination, as when copying between parts of one area.
    const auto* source = reinterpret_cast<const uint8_t*>(uintptr_t(uint32_t(gResult.resultInt)));
    if (!IsReadableRange(source, size_t(gResult.resultAreaSize))) return RaiseError(kOutOfBounds, target);
    std::memmove(bytes, source, size_t(gResult.resultAreaSize));
}

void StoreMember(const MemberPlace& place, uint8_t* bytes, const std::string& text, const std::string& target) {
    switch (place.type) {
        case '!': std::memcpy(bytes, &gResult.resultFloat, sizeof(double)); return;
        case '&': std::memcpy(bytes, &gResult.resultInt, sizeof(int32_t)); return;
        case '%': {
            // Only the low 16 bits are kept: 70000 is stored as 4464.
            const auto low = uint16_t(uint32_t(gResult.resultInt));
            std::memcpy(bytes, &low, sizeof low);
            return;
        }
        case '$': return StoreText(bytes, text, place.size, true);
        case '#': return StoreText(bytes, text, place.size, false);
        case '@': return RaiseError(kNotAssignable, target);
        default: return StoreView(place, bytes, target);
    }
}

}  // namespace

bool ReadMemberValue(const TParStack& context, const std::string& operand, EvalMode mode) {
    std::string name = operand;
    // The operand is upper-cased here by the lookup rule, while StoreMemberValue passes its target
    // on unchanged.
    UpperName(name);
    MemberPlace place;
    if (!LocateMember(context, name, place)) return false;
    // Methods bypass MemberBytes, so no bounds or memory check applies to them.
    if (place.type == '@') {
        LoadMember(place, nullptr, mode);
        return true;
    }
    const uint8_t* bytes = MemberBytes(place, false);
    if (!bytes) return false;
    LoadMember(place, bytes, mode);
    return true;
}

void StoreMemberValue(const TParStack& context, const std::string& target, const ValueReader& readValue) {
    MemberPlace place;
    if (!LocateMember(context, target, place)) return;
    // Text members ask for a '$' value; every other member asks by its own suffix, and an embedded
    // part by ' '.
    const bool text = place.type == '$' || place.type == '#';
    std::string value;
    // Only a view that this value produced can fill an embedded part: INPUT produces none.
    gResult.resultAreaKind = ' ';
    // The value is evaluated before MemberBytes computes the address, because evaluating may move
    // area entries and blocks.
    if (!readValue(text ? '$' : place.type, false, value)) return;
    uint8_t* bytes = MemberBytes(place, true);
    if (bytes) StoreMember(place, bytes, value, target);
}

}  // namespace tandel
