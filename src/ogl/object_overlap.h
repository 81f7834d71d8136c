// Whether two rectangles, disks, spheres, cuboids or sprites overlap (touching counts).
#pragma once

#include "ogl/sprite_record.h"

namespace tandel {

struct Box {
    double corner[3];
    double size[3];
};

bool BoxesOverlap(const Box& first, const Box& second);
bool CentresWithin(const double (&first)[3], const double (&second)[3], double reach);

// The box a sprite's shape fills: a sphere 2r on every axis; a cylinder or tube 2·max(r1, r2)
// across and its height upward; a disk its outer diameter upright and no depth; a quad or
// triangle no depth; anything else its x, y and z. The corner lies half a size below the
// position, except upward in base mode, where shapes stand on their position.
Box SpriteBox(const SpriteRecord& sprite, bool baseMode);

}  // namespace tandel
