// Call frames: what a procedure call saves and its return restores.
#include "interp/call_stack.h"

#include "interp/control_stacks.h"
#include "interp/registers.h"

namespace tandel {

CallStack gCalls;

// Depth rises before the slot is chosen, so the first frame uses slot 1. Frames grow on demand and
// never shrink, and every field of a reused slot is overwritten here.
void CallStack::Push(FrameKind kind) {
    ++depth;
    if (frames.size() < size_t(depth) + 1) frames.resize(size_t(depth) + 1);
    CallFrame& frame = frames[size_t(depth)];
    frame.returnLine = gInterpreter.currentLine;
    frame.kind = kind;
    frame.marks = OpenStorageScope();
    frame.ifDepth = gControl.ifDepth;
    frame.selectDepth = gControl.selectDepth;
}

// Restores the saved values in turn: the call's line, the storage scope that Push opened, and the
// IF and SELECT depths, which discards blocks left open inside the procedure. The loop depth is
// neither saved nor restored.
FrameKind CallStack::Pop() {
    if (depth <= 0) return FrameKind::Plain;
    const CallFrame& frame = frames[size_t(depth)];
    gInterpreter.currentLine = frame.returnLine;
    CloseStorageScope(frame.marks);
    gControl.ifDepth = frame.ifDepth;
    gControl.selectDepth = frame.selectDepth;
    --depth;
    return frame.kind;
}

}  // namespace tandel
