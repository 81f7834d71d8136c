// The structure-name lookup of area sizing.
#include "expr/structure_names.h"

#include "expr/structure_tables.h"

namespace tandel {

std::optional<StructureShape> FindStructureByName(std::string_view name) {
    const std::vector<TStruktur>& structures = gStructures.structures;
    // The search runs from the newest entry down to index 1, so a later definition shadows an
    // earlier one of the same name and entry 0 is never matched.
    for (size_t n = structures.size() - 1; n > 0; --n) {
        if (structures[n].name == name) return StructureShape{int32_t(n), structures[n].size, structures[n].kind};
    }
    return std::nullopt;
}

}  // namespace tandel
