// Drawing pieces that sub-commands, sprites and display lists share.
#pragma once

#include <cstdint>

namespace tandel {

// Texture 0 turns texturing off; the flat shapes take their coordinates up to `repeat`.
void SetCurrentTexture(uint32_t texture, double repeat);

void DrawTriangle(double width, double height);
void DrawQuad(double width, double height);
void DrawPyramid(double width, double height, double depth);
void DrawCuboid(double width, double height, double depth);
void DrawCylinder(double baseRadius, double topRadius, double height, int32_t slices, bool withCaps);
void DrawDisk(double inner, double outer, int32_t slices);
void DrawPartialDisk(double inner, double outer, int32_t slices, double startAngle, double sweepAngle);
void DrawSphere(double radius, int32_t slices, int32_t stacks);

}  // namespace tandel
