// The interpreter registers: one set for the whole process, shared by every nested loop.
#pragma once

#include <cstdint>
#include <string_view>

namespace tandel {

struct InterpreterRegisters {
    int32_t currentLine = 0;
    int32_t lineCount = 0;
    bool stop = false;
    // Set by a return that pops a nested run's frame: the running loop returns at once.
    bool leaveNestedRun = false;
    uint8_t currentToken = 0;
    // The unconsumed operands of the current line. It views a buffer owned by whoever
    // set it (the running loop's line copy, or a caller that evaluates other text).
    std::string_view lineRest;
    int32_t debugMode = 0;
    bool trace = false;
    bool fastMode = false;
    bool pumpAlways = false;
    // The outermost statement loop runs: callbacks and subclassed messages may run program code.
    bool statementLoopRunning = false;
    bool compiledProgram = false;
    int32_t exitCode = 0;
};

extern InterpreterRegisters gInterpreter;

}  // namespace tandel
