// Objects made by NEW: a zero-filled block laid out by a structure or class, then the
// class's constructor run on it.
#include "expr/object_creation.h"

#include <string_view>
#include <utility>

#include "expr/area_blocks.h"
#include "expr/area_entries.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "expr/structure_tables.h"
#include "interp/errors.h"
#include "interp/procedures.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kNoMemory = 240;

// The method named like its class; an override in a derived class comes last and wins.
const TStruktVar* FindConstructor(const TStruktur& structure) {
    const std::string name = structure.name + '@';
    for (int32_t m = structure.lastMember; m >= structure.firstMember; --m) {
        const TStruktVar& member = gStructures.members[size_t(m)];
        if (member.type == '@' && member.name == name) return &member;
    }
    return nullptr;
}

}  // namespace

bool GiveObjectBlock(TVarPtr& area, int32_t structNumber) {
    const TStruktur* structure = StructureNumbered(structNumber);
    uint8_t* block = structure ? gAreaBlocks.Allocate(structure->size, BlockOwner::Area) : nullptr;
    if (!block) {
        ClearAreaEntry(area);
        RaiseError(kNoMemory);
        return false;
    }
    area.bytes = block;
    area.ownedBlock = block;
    area.size = structure->size;
    area.kind = structure->kind;
    area.structNumber = structNumber;
    return true;
}

void RunConstructor(const TParStack& context, const std::string& objectName, int32_t structNumber) {
    // Taken now, so that a later NEW without arguments never finds these.
    const std::string arguments = std::exchange(gStructures.pendingConstructorArguments, {});
    const TStruktur* structure = StructureNumbered(structNumber);
    const TStruktVar* constructor = structure ? FindConstructor(*structure) : nullptr;
    if (!constructor) return;
    const int32_t methodLine = constructor->methodLine;

    // The arguments already see the new object as the prefix.
    const ObjectContextScope objectContext(objectName);
    const std::string_view callerRest = gInterpreter.lineRest;
    gInterpreter.lineRest = TrimBlanks(arguments);
    TParStack record;
    const int32_t count = gInterpreter.lineRest.empty() ? 0 : EvaluateArguments(context, record);
    gInterpreter.lineRest = callerRest;
    if (gResult.failed) return;
    RunNested(methodLine, record, count);
}

}  // namespace tandel
