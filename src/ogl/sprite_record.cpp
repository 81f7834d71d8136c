// The sprite record's name and its animation step.
#include "ogl/sprite_record.h"

#include <cmath>
#include <cstring>

namespace tandel {
namespace {

// Clamps one axis after a move. Bounce sets the velocity's sign to point back inside rather than
// negating it, so a sprite still outside on the next step keeps heading inward: position 12,
// maximum 10, velocity 3 becomes position 10, velocity -3. A boundsMode outside 1 to 3 matches no
// case and leaves the axis unclamped.
void KeepInBounds(SpriteRecord& sprite, int axis) {
    double& position = sprite.position[axis];
    double& velocity = sprite.velocity[axis];
    const double high = sprite.maximum[axis], low = sprite.minimum[axis];
    switch (SpriteBounds(sprite.boundsMode)) {
        case SpriteBounds::Bounce:
            if (position > high) {
                velocity = -std::fabs(velocity);
                position = high;
            } else if (position < low) {
                velocity = std::fabs(velocity);
                position = low;
            }
            break;
        case SpriteBounds::Stop:
            if (position > high) position = high;
            else if (position < low) position = low;
            break;
        case SpriteBounds::Wrap:
            // Wrap jumps to the opposite bound and drops the overshoot: maximum 10, minimum 0,
            // position 10.5 becomes 0.
            if (position > high) position = low;
            else if (position < low) position = high;
            break;
    }
}

// Corrects by one turn only: -30 becomes 330 and 370 becomes 10, but 800 becomes 440.
double WrappedAngle(double angle) {
    if (angle < 0) return angle + 360;
    if (angle > 360) return angle - 360;
    return angle;
}

}  // namespace

std::string SpriteTypeName(const SpriteRecord& sprite) {
    std::string name(sprite.type, strnlen(sprite.type, sizeof sprite.type));
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    }
    return name;
}

// A zero lastTick is first stamped with `now`, so the first drawing measures no elapsed time and
// does not move. The difference is taken unsigned before narrowing, so it stays right across a
// wrap of the tick counter. With lastTick 1000, now 1500 and tickUnit 100, step is 5; a negative
// tickUnit moves one unit per call whatever the time.
void AnimateSprite(SpriteRecord& sprite, uint32_t now) {
    if (sprite.lastTick == 0) sprite.lastTick = int32_t(now);
    if (sprite.tickUnit != 0) {
        const double step =
            sprite.tickUnit < 0 ? 1.0 : double(int32_t(now - uint32_t(sprite.lastTick))) / sprite.tickUnit;
        for (int axis = 0; axis < 3; ++axis) {
            sprite.position[axis] += step * sprite.velocity[axis];
            KeepInBounds(sprite, axis);
            sprite.angle[axis] = WrappedAngle(sprite.angle[axis] + step * sprite.angularVelocity[axis]);
        }
    }
    // Stamped even when tickUnit is 0, so animation switched on later measures from the latest
    // drawing.
    sprite.lastTick = int32_t(now);
}

}  // namespace tandel
