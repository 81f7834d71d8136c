// Whether two rectangles, disks, spheres, cuboids or sprites overlap (touching counts).
#include "ogl/object_overlap.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tandel {
namespace {

struct Sizes {
    double x, y, z;
};

Sizes ShapeSizes(const std::string& type, const SpriteRecord& sprite) {
    // sprite.x is taken as the radius, giving the diameter on every axis.
    if (type == "SPHERE") return {2 * sprite.x, 2 * sprite.x, 2 * sprite.x};
    if (type == "CYLINDER" || type == "TUBE") {
        // The larger of the two radii sets width and depth, and sprite.z gives the height along y.
        const double across = 2 * std::max(sprite.x, sprite.y);
        return {across, sprite.z, across};
    }
    // sprite.y is the outer radius. The disk stands upright with no depth along z.
    if (type == "DISK" || type == "PARTIALDISK") return {2 * sprite.y, 2 * sprite.y, 0};
    if (type == "QUAD" || type == "TRIANGLE") return {sprite.x, sprite.y, 0};
    return {sprite.x, sprite.y, sprite.z};
}

}  // namespace

bool BoxesOverlap(const Box& first, const Box& second) {
    for (int axis = 0; axis < 3; ++axis) {
        // Two intervals are apart only when one ends strictly before the other starts. So [0,2]
        // and [2,3] overlap, because equal edges count as touching.
        if (second.corner[axis] + second.size[axis] < first.corner[axis]) return false;
        if (second.corner[axis] > first.corner[axis] + first.size[axis]) return false;
    }
    return true;
}

bool CentresWithin(const double (&first)[3], const double (&second)[3], double reach) {
    const double dx = first[0] - second[0], dy = first[1] - second[1], dz = first[2] - second[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= reach;
}

Box SpriteBox(const SpriteRecord& sprite, bool baseMode) {
    const Sizes sizes = ShapeSizes(SpriteTypeName(sprite), sprite);
    const double* p = sprite.position;
    Box box{{p[0] - sizes.x / 2, p[1] - sizes.y / 2, p[2] - sizes.z / 2}, {sizes.x, sizes.y, sizes.z}};
    // In base mode the y corner sits at the position, so the box rises from it instead of being
    // centred on it.
    if (baseMode) box.corner[1] = p[1];
    return box;
}

}  // namespace tandel
