// The sprite record (the structure OGLSPRITE, 277 bytes) and its animation step.
#pragma once

#include <cstdint>
#include <string>

namespace tandel {

#pragma pack(push, 1)
struct SpriteRecord {
    char type[33];  // a zero-ended name of up to 32 characters
    double position[3];
    double velocity[3];
    double maximum[3];
    double minimum[3];
    double angle[3];
    double angularVelocity[3];
    double colour[4];
    int32_t lastTick;  // 0: never drawn
    int32_t tickUnit;  // milliseconds per time unit; 0 no animation; negative one unit a drawing
    int32_t boundsMode;  // 1 bounce, 2 stop, 3 wrap
    int32_t texture;
    double textureRepeat;
    double x, y, z, a, b;  // the shape's parameters
    int32_t pathData;
};
#pragma pack(pop)

static_assert(sizeof(SpriteRecord) == 277);

enum class SpriteBounds : int32_t { Bounce = 1, Stop = 2, Wrap = 3 };

// The upper-cased shape name, read no further than its 33 bytes.
std::string SpriteTypeName(const SpriteRecord& sprite);

// Moves and turns the sprite by the time since its last drawing and stamps `now`.
void AnimateSprite(SpriteRecord& sprite, uint32_t now);

}  // namespace tandel
