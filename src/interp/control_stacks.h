// The IF, loop and SELECT stacks that block statements keep while they run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tandel {

struct LoopLevel {
    int32_t counter = 0;
    int32_t end = 0;
    int32_t step = 0;
    bool active = false;
    int32_t startLine = 0;
};

struct SelectLevel {
    bool taken = false;
    int32_t intValue = 0;
    std::string stringValue;
    double floatValue = 0;
    int32_t type = 0;
};

// Slot 0 of every stack is never used by a block; depths never fall below 0, so a
// block statement without its opener works on slot 0 and never below it.
struct ControlStacks {
    std::vector<bool> ifTaken{false};
    int32_t ifDepth = 0;
    std::vector<LoopLevel> loops{LoopLevel{}};
    int32_t loopDepth = 0;
    std::vector<SelectLevel> selects{SelectLevel{}};
    int32_t selectDepth = 0;

    // Levels above the depth keep their contents: a WHILELOOP finds its counter again.
    void PushIf();
    LoopLevel& RaiseLoopDepth();
    // WHILE, WHILENOT and REPEAT levels show the enclosing WHILELOOP's counter.
    LoopLevel& PushInheritingLoop(int32_t startLine);
    SelectLevel& PushSelect();

    // Pops never take a depth below 0.
    static void Pop(int32_t& depth) {
        if (depth > 0) --depth;
    }

    std::vector<bool>::reference CurrentIfTaken() { return ifTaken[size_t(ifDepth)]; }
    LoopLevel& CurrentLoop() { return loops[size_t(loopDepth)]; }
    SelectLevel& CurrentSelect() { return selects[size_t(selectDepth)]; }
};

extern ControlStacks gControl;

}  // namespace tandel
