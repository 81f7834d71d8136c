// The dispatch shared by the control objects' sub-command groups (KIND.NAME(...)): the name
// is the first argument; a name the group lacks is the program's own procedure "KIND.NAME".
#pragma once

#include <span>
#include <string_view>

#include "interp/par_stack.h"

namespace tandel {

struct SubCommand {
    std::string_view name;
    void (*run)(const TParStack& context);
};

// Reads the name and runs its row, or the program's procedure, else raises 263 with the name.
void RunSubCommand(std::string_view group, std::span<const SubCommand> commands, const TParStack& context);

}  // namespace tandel
