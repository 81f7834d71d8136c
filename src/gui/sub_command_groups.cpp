// The dispatch shared by the control objects' sub-command groups.
#include "gui/sub_command_groups.h"

#include <string>

#include "expr/function_arguments.h"
#include "interp/errors.h"
#include "interp/label_search.h"
#include "interp/procedures.h"

namespace tandel {
namespace {

constexpr int32_t kUnknownSubCommand = 263;

}  // namespace

// The name is upper-cased, so ASCII case does not matter. A table row wins over a program
// procedure of the same name. Error 263 is raised only when CallByName finds neither; a failed
// name read just returns.
void RunSubCommand(std::string_view group, std::span<const SubCommand> commands, const TParStack& context) {
    std::string name;
    if (!ReadText(context, name)) return;
    UpperAsciiLetters(name);
    for (const SubCommand& command : commands) {
        if (command.name == name) return command.run(context);
    }
    if (!CallByName(group, name, context)) RaiseError(kUnknownSubCommand, name);
}

}  // namespace tandel
