// The structure-name lookup of area sizing.
#include "expr/structure_names.h"

namespace tandel {

// No statement defines structures or classes yet, so no name is one: every sizing is by size.
std::optional<StructureShape> FindStructureByName(std::string_view) { return std::nullopt; }

}  // namespace tandel
