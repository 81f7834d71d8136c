// Reading the hit records a GL_SELECT pass leaves in the selection buffer.
#include "ogl/pick_records.h"

namespace tandel {

int32_t NearestHitName(std::span<const uint32_t> buffer, int32_t hitCount) {
    int32_t name = -1;
    bool found = false;
    uint32_t nearest = 0;
    size_t at = 0;
    for (int32_t hit = 0; hit < hitCount && at + 3 <= buffer.size(); ++hit) {
        // A record: name count, minimum depth, maximum depth, then the names.
        const uint32_t names = buffer[at];
        const uint32_t depth = buffer[at + 1];
        if (names > buffer.size() - at - 3) break;
        if (names > 0 && (!found || depth < nearest)) {
            found = true;
            nearest = depth;
            name = int32_t(buffer[at + 3]);
        }
        at += 3 + names;
    }
    return name;
}

}  // namespace tandel
