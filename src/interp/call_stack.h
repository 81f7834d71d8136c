// Call frames: what a procedure call saves and its return restores.
#pragma once

#include <cstdint>
#include <vector>

#include "expr/storage_marks.h"

namespace tandel {

enum class FrameKind : int32_t { Plain = 0, NestedRun = 1, ErrorProcedure = 2 };

struct CallFrame {
    int32_t returnLine = 0;
    FrameKind kind = FrameKind::Plain;
    StorageMarks marks;
    int32_t ifDepth = 0;
    int32_t selectDepth = 0;
};

struct CallStack {
    std::vector<CallFrame> frames{CallFrame{}};  // slot 0 is never used
    int32_t depth = 0;
    int32_t parameterCount = 0;

    void Push(FrameKind kind);
    // Restores what the frame saved; at depth 0 nothing is popped and Plain is returned.
    FrameKind Pop();
};

extern CallStack gCalls;

}  // namespace tandel
