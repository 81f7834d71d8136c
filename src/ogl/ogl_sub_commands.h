// The OGL function's sub-command rows, gathered from the files of each family, and the
// argument helpers they share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "interp/par_stack.h"

namespace tandel {

// What a sub-command gives back: 1, or a value of its own that it gives itself.
enum class OglAnswer { One, Own };

struct OglSubCommand {
    std::string_view name;
    void (*run)(const TParStack& context);
    bool needsInit = true;
    OglAnswer answer = OglAnswer::One;
};

std::span<const OglSubCommand> SceneSubCommands();      // set-up, frames, transforms, state
std::span<const OglSubCommand> ShapeSubCommands();
std::span<const OglSubCommand> TextureSubCommands();
std::span<const OglSubCommand> TextAndPickingSubCommands();
std::span<const OglSubCommand> SpriteSubCommands();
std::span<const OglSubCommand> ModelSubCommands();

// Reads as many numbers as `values` holds; false after a failed evaluation.
bool ReadNumbers(const TParStack& context, std::span<double> values);

// The aspect ratio of the projection: OGLW2H when above 0, else the client's width to
// height; also gives the client size (a height of 0 counts as 1).
double ProjectionAspect(int32_t& width, int32_t& height);

// The perspective every projection uses: 45 degrees, near 0.1, far OGLDEPTH.
void SetPerspective(double aspect);

}  // namespace tandel
