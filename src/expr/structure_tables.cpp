// Structure and class definitions: members laid one after the other without padding,
// inclusions flattened into copies, methods bound to the line of their procedure.
#include "expr/structure_tables.h"

#include <algorithm>
#include <optional>

#include "expr/name_case.h"
#include "interp/errors.h"
#include "interp/program.h"

namespace tandel {

StructureTables gStructures;

namespace {

constexpr int32_t kBadMemberName = 122;
constexpr int32_t kNameExpected = 128;
constexpr int32_t kBadStructureName = 129;
constexpr int32_t kMembersExpected = 131;
constexpr int32_t kBadDefinition = 257;
constexpr int32_t kDuplicateName = 265;
constexpr int32_t kBaseNotFirst = 266;
constexpr int32_t kStructureInheritsClass = 271;

// A running size, a member size or a length past this would wrap the 32-bit offsets.
constexpr int64_t kLargestSize = 0x7FFFFFFF;

// The characters a member name may begin with; a visibility sign in a class is removed before this
// test.
constexpr std::string_view kMemberNameStarts =
    "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC"
    "abcdefghijklmnopqrstuvwxyz\xE4\xF6\xFC\xDF_.";

// A definition under construction: committed to the tables only once every member is read.
struct Draft {
    TStruktur entry;
    std::vector<TStruktVar> members;
    // The size is kept in 64 bits so that growth past kLargestSize is seen before it is narrowed
    // to 32-bit offsets.
    int64_t runningSize = 0;

    bool IsClass() const { return entry.kind == 'o'; }
};

std::vector<std::string> SplitMembers(std::string_view list) {
    // There is always at least one part: an empty list gives one empty text, and a trailing comma
    // gives an empty last part.
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char c : list) {
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        // Only commas outside parentheses and brackets split: "A$(10),B!" gives "A$(10)" and "B!".
        if (c == ',' && depth == 0) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

// The first '=' outside parentheses.
size_t DefinitionEquals(std::string_view definition) {
    int depth = 0;
    for (size_t i = 0; i < definition.size(); ++i) {
        if (definition[i] == '(') ++depth;
        if (definition[i] == ')') --depth;
        if (definition[i] == '=' && depth == 0) return i;
    }
    return std::string_view::npos;
}

bool IsBadStructureName(std::string_view name) {
    // The caller has already refused an empty name, so back() has a character to test; names that
    // end in a type sign are refused.
    return Contains(name, " ") || std::string_view("!#$%&").find(name.back()) != std::string_view::npos;
}

// A decimal count of digits alone, saturating above the largest size; nothing else is one.
std::optional<int64_t> DecimalCount(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Values saturate at kLargestSize + 1, so callers see a long digit run as too large
        // without any overflow.
        value = std::min<int64_t>(value * 10 + (c - '0'), kLargestSize + 1);
    }
    return value;
}

bool IsMemberSuffix(char c) { return std::string_view("!#$%&@").find(c) != std::string_view::npos; }

bool HasMember(const Draft& draft, std::string_view name) {
    return std::any_of(draft.members.begin(), draft.members.end(),
                       [name](const TStruktVar& member) { return member.name == name; });
}

// Appends a member at the running size. Reports whether it fit the structure's rules.
bool AddMember(Draft& draft, TStruktVar member) {
    // Only structures refuse a repeated member name; a class accepts it.
    if (!draft.IsClass() && HasMember(draft, member.name)) {
        RaiseError(kDuplicateName, member.name);
        return false;
    }
    // Each offset is the size so far: A! (8 bytes) then B& (4 bytes) lie at offsets 0 and 8, for a
    // total of 12.
    member.offset = int32_t(draft.runningSize);
    draft.runningSize += member.size;
    draft.members.push_back(std::move(member));
    return true;
}

const TStruktur* NewestStructureNamed(std::string_view name) {
    // Like FindStructureByName, this searches from the newest entry and skips index 0.
    for (size_t n = gStructures.structures.size() - 1; n > 0; --n) {
        if (gStructures.structures[n].name == name) return &gStructures.structures[n];
    }
    return nullptr;
}

// "P!NAME*" or "NAME*": the members of another structure or class copied in. Private members
// stay behind, and so do methods under a prefix.
bool IncludeStructure(Draft& draft, const std::string& text, std::string_view named, bool firstMember) {
    const size_t bang = named.rfind('!');
    // The prefix keeps its '!': "P!POINT" gives the prefix "P!" and the name "POINT", and with no
    // '!' the prefix is empty.
    const std::string prefix(bang == std::string_view::npos ? std::string_view() : named.substr(0, bang + 1));
    const std::string name(named.substr(prefix.size()));
    // In a class, an unprefixed inclusion is the base, and it is accepted only as the first
    // member.
    if (draft.IsClass() && prefix.empty() && !firstMember) {
        RaiseError(kBaseNotFirst, name);
        return false;
    }
    const TStruktur* included = NewestStructureNamed(name);
    if (!included) {
        RaiseError(kBadDefinition, text);
        return false;
    }
    // A structure may not include a class, but a class may include a structure.
    if (!draft.IsClass() && included->kind == 'o') {
        RaiseError(kStructureInheritsClass, name);
        return false;
    }
    for (int32_t m = included->firstMember; m <= included->lastMember; ++m) {
        TStruktVar copy = gStructures.members[size_t(m)];
        // Each copy keeps its size and visibility and is given a new offset by AddMember, so "X!"
        // included under "P!" becomes "P!X!".
        if (copy.visibility == '-' || (!prefix.empty() && copy.type == '@')) continue;
        copy.name = prefix + copy.name;
        if (!AddMember(draft, std::move(copy))) return false;
    }
    return true;
}

// "NAME_line@" as the program writer writes a method: the line where its procedure begins.
std::optional<TStruktVar> MethodMember(std::string_view name) {
    const size_t underscore = name.rfind('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::optional<int64_t> line = DecimalCount(name.substr(underscore + 1, name.size() - underscore - 2));
    // A line outside the program (a damaged file) would run outside the line table.
    if (!line || *line < 1 || *line > gProgram.LineCount()) return std::nullopt;
    TStruktVar member;
    member.name = std::string(name.substr(0, underscore)) + '@';
    member.type = '@';
    member.methodLine = int32_t(*line);
    member.size = 4;
    return member;
}

// A member of a type with its fixed size, or a string or byte member with its length.
std::optional<TStruktVar> TypedMember(const std::string& name, const std::optional<std::string>& length, bool isClass) {
    const char type = name.back();
    if (type == '@') {
        // A method is accepted only in a class and only without a length.
        if (length || !isClass) return std::nullopt;
        return MethodMember(name);
    }
    TStruktVar member;
    member.name = name;
    member.type = type;
    if (type == '$' || type == '#') {
        const std::optional<int64_t> count = length ? DecimalCount(*length) : std::nullopt;
        // A length of 0, a length that is not digits, or one at or past kLargestSize is refused; a
        // '$' member gets one more byte, so TYP$(32) takes 33.
        if (!count || *count < 1 || *count >= kLargestSize) return std::nullopt;
        member.size = int32_t(*count + (type == '$' ? 1 : 0));
        return member;
    }
    if (length) return std::nullopt;
    // Only '%' is left here, and it takes 2 bytes.
    member.size = type == '!' ? 8 : type == '&' ? 4 : 2;
    return member;
}

// A member as the errors quote it: trimmed and upper-cased.
std::string MemberText(std::string_view written) {
    std::string text(TrimBlanks(written));
    UpperVarName(text);
    return text;
}

bool ReadMember(Draft& draft, const std::string& original, bool firstMember) {
    std::string name = original;
    std::optional<std::string> length;
    // A length is cut off only when the text ends with ')': "A$(10)" becomes the name "A$" with
    // the length "10".
    if (const size_t open = name.find('('); open != std::string::npos && name.back() == ')') {
        length = name.substr(open + 1, name.size() - open - 2);
        name.erase(open);
    }
    // A name without a type sign is an inclusion: "POINT" becomes "POINT*", and an empty name
    // becomes "*", which the start-character test then refuses.
    if (name.empty() || !IsMemberSuffix(name.back())) name += '*';
    char visibility = '+';
    // In a structure a leading sign is not removed, so it fails the start-character test.
    if (draft.IsClass() && (name.front() == '+' || name.front() == '-' || name.front() == '#')) {
        visibility = name.front();
        name.erase(0, 1);
    }
    if (name.empty() || kMemberNameStarts.find(name.front()) == std::string_view::npos || Contains(name, " ")) {
        RaiseError(kBadMemberName, original);
        return false;
    }
    if (name.back() == '*') {
        if (length) {
            RaiseError(kBadDefinition, original);
            return false;
        }
        // An inclusion is refused when it also has a length.
        return IncludeStructure(draft, original, std::string_view(name).substr(0, name.size() - 1), firstMember);
    }
    std::optional<TStruktVar> member = TypedMember(name, length, draft.IsClass());
    if (!member) {
        RaiseError(kBadDefinition, original);
        return false;
    }
    member->visibility = visibility;
    return AddMember(draft, std::move(*member));
}

bool ReadMembers(Draft& draft, std::string_view list) {
    const std::vector<std::string> texts = SplitMembers(list);
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string text = MemberText(texts[i]);
        // The first member is flagged because a class accepts its base only in that place.
        if (!ReadMember(draft, text, i == 0)) return false;
        // The size is checked after every member, so Commit's narrowing to 32 bits never
        // truncates.
        if (draft.runningSize > kLargestSize) {
            RaiseError(kBadDefinition, text);
            return false;
        }
    }
    return true;
}

void Commit(Draft& draft) {
    draft.entry.size = int32_t(draft.runningSize);
    draft.entry.firstMember = int32_t(gStructures.members.size());
    // The members are stored contiguously at the end of the shared member table, so a structure is
    // fully described by its inclusive range firstMember..lastMember.
    draft.entry.lastMember = draft.entry.firstMember + int32_t(draft.members.size()) - 1;
    gStructures.members.insert(gStructures.members.end(), draft.members.begin(), draft.members.end());
    // A structure's number is its index in the table; StructureNumbered never hands out index 0.
    gStructures.structures.push_back(std::move(draft.entry));
}

}  // namespace

const TStruktur* StructureNumbered(int32_t number) {
    if (number < 1 || size_t(number) >= gStructures.structures.size()) return nullptr;
    return &gStructures.structures[size_t(number)];
}

void DefineStructure(std::string_view definition, char kind) {
    const size_t equals = DefinitionEquals(definition);
    std::string name(TrimBlanks(definition.substr(0, equals)));
    if (equals == std::string_view::npos || name.empty()) return RaiseError(kNameExpected);
    UpperVarName(name);
    if (IsBadStructureName(name)) return RaiseError(kBadStructureName, name);
    const std::string_view list = TrimBlanks(definition.substr(equals + 1));
    if (list.empty()) return RaiseError(kMembersExpected);

    Draft draft;
    draft.entry.name = name;
    draft.entry.kind = kind;
    // When any member fails, its error has already been raised and nothing is added to the tables.
    if (ReadMembers(draft, list)) Commit(draft);
}

void DefinePredefinedStructures() {
    // More than one entry means the predefined structures are already present, so a second call
    // adds no duplicates.
    if (gStructures.structures.size() > 1) return;
    // Since members are not padded, POSX! lies at offset 33, right after the 33-byte TYP$; with
    // its 28 floats and 5 longs the structure takes 277 bytes.
    DefineStructure(
        "OGLSPRITE=typ$(32),posx!,posy!,posz!,posdx!,posdy!,posdz!,maxx!,maxy!,maxz!,minx!,miny!,minz!,"
        "rotx!,roty!,rotz!,rotdx!,rotdy!,rotdz!,colorr!,colorg!,colorb!,alpha!,lasttick&,dtick&,mode&,"
        "textur&,texturm!,x!,y!,z!,a!,b!,pathdata&",
        's');
    DefineStructure("VMRECT=posx!,posy!,x!,y!", 's');
    DefineStructure("VMCUBOID=posx!,posy!,posz!,x!,y!,z!", 's');
    DefineStructure("VMDISK=posx!,posy!,x!", 's');
    DefineStructure("VMSPHERE=posx!,posy!,posz!,x!", 's');
}

}  // namespace tandel
