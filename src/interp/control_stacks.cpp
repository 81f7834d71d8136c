// The IF, loop and SELECT stacks that block statements keep while they run.
#include "interp/control_stacks.h"

namespace tandel {

ControlStacks gControl;

namespace {

// Makes the index depth valid. Stacks never shrink, so slots above the depth keep what they held.
template <typename Stack>
void GrowTo(Stack& stack, int32_t depth) {
    if (stack.size() < size_t(depth) + 1) stack.resize(size_t(depth) + 1);
}

}  // namespace

void ControlStacks::PushIf() {
    ++ifDepth;
    GrowTo(ifTaken, ifDepth);
}

LoopLevel& ControlStacks::RaiseLoopDepth() {
    ++loopDepth;
    GrowTo(loops, loopDepth);
    return loops[size_t(loopDepth)];
}

LoopLevel& ControlStacks::PushInheritingLoop(int32_t startLine) {
    // The counter is read before the depth rises, so it comes from the enclosing level, or 0 from
    // slot 0 at top level. The new level's end, step and active keep the slot's old contents.
    const int32_t inherited = CurrentLoop().counter;
    LoopLevel& level = RaiseLoopDepth();
    level.counter = inherited;
    level.startLine = startLine;
    return level;
}

SelectLevel& ControlStacks::PushSelect() {
    ++selectDepth;
    GrowTo(selects, selectDepth);
    return selects[size_t(selectDepth)];
}

}  // namespace tandel
