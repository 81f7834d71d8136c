// Reading the arguments of CREATE's kinds: integers, texts and the x, y, width, height that
// place a control in its parent's client area.
#pragma once

#include <cstdint>
#include <string>

#include "interp/par_stack.h"

namespace tandel {

struct Placement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The arguments most controls take: parent, a text or a number, then the placement.
struct ControlArguments {
    int32_t parent = 0;
    std::string text;
    int32_t value = 0;
    Placement placement;
};

// A string argument ended by `delimiter`.
bool ReadTextArgument(const TParStack& context, std::string& text, char delimiter);
// x, y, width, height, the last arguments.
bool ReadPlacement(const TParStack& context, Placement& placement);
// parent, text, x, y, width, height
bool ReadParentTextPlacement(const TParStack& context, ControlArguments& arguments);
// parent, number, x, y, width, height
bool ReadParentValuePlacement(const TParStack& context, ControlArguments& arguments);

}  // namespace tandel
