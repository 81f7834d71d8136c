// The INTERSECT function (token 146): overlap tests of two objects described in memory areas.
#include <cstring>
#include <string>

#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "interp/label_search.h"
#include "ogl/object_overlap.h"
#include "ogl/opengl_functions.h"
#include "ogl/opengl_state.h"

namespace tandel {
namespace {

// Raised when either memory area is smaller than the kind needs.
constexpr int32_t kBadValue = 200;
// Raised together with the kind text when no row has that name.
constexpr int32_t kUnknownKind = 293;

// A memory area of the program, given as its start address and its size in bytes. At does no
// bounds check, so callers compare size with the kind's leastSize first.
struct ObjectBytes {
    const uint8_t* bytes = nullptr;
    int32_t size = 0;

    double At(int index) const {
        double value = 0;
        // memcpy reads the index-th double even from an unaligned address.
        std::memcpy(&value, bytes + index * sizeof value, sizeof value);
        return value;
    }
};

// The fields each kind uses, in the predefined structures' order: VMRECT posx, posy, x, y;
// VMDISK posx, posy, x; VMSPHERE posx, posy, posz, x; VMCUBOID posx, posy, posz, x, y, z.
bool Rectangles(const ObjectBytes& a, const ObjectBytes& b) {
    // Rectangles get a z corner and z size of 0. On that axis 0 <= 0 always holds, so the test is
    // effectively 2D.
    return BoxesOverlap({{a.At(0), a.At(1), 0}, {a.At(2), a.At(3), 0}}, {{b.At(0), b.At(1), 0}, {b.At(2), b.At(3), 0}});
}

bool Disks(const ObjectBytes& a, const ObjectBytes& b) {
    // Disks meet when their centres are at most the sum of the radii apart. Centres 5 apart with
    // radii 2 and 3 touch, which counts as overlap.
    return CentresWithin({a.At(0), a.At(1), 0}, {b.At(0), b.At(1), 0}, a.At(2) + b.At(2));
}

bool Spheres(const ObjectBytes& a, const ObjectBytes& b) {
    return CentresWithin({a.At(0), a.At(1), a.At(2)}, {b.At(0), b.At(1), b.At(2)}, a.At(3) + b.At(3));
}

bool Cuboids(const ObjectBytes& a, const ObjectBytes& b) {
    return BoxesOverlap({{a.At(0), a.At(1), a.At(2)}, {a.At(3), a.At(4), a.At(5)}},
                        {{b.At(0), b.At(1), b.At(2)}, {b.At(3), b.At(4), b.At(5)}});
}

bool Sprites(const ObjectBytes& a, const ObjectBytes& b) {
    SpriteRecord first, second;
    // Each area holds a whole SpriteRecord; its size was checked against sizeof(SpriteRecord)
    // beforehand.
    std::memcpy(&first, a.bytes, sizeof first);
    std::memcpy(&second, b.bytes, sizeof second);
    return BoxesOverlap(SpriteBox(first, gOpenGl.baseMode), SpriteBox(second, gOpenGl.baseMode));
}

struct IntersectKind {
    std::string_view name;
    int32_t leastSize;
    bool (*overlap)(const ObjectBytes&, const ObjectBytes&);
};

// leastSize is 8 bytes per double field used: R reads 4 doubles (32), D 3 (24), S 4 (32), C 6
// (48).
constexpr IntersectKind kKinds[] = {
    {"R", 32, Rectangles}, {"D", 24, Disks}, {"S", 32, Spheres}, {"C", 48, Cuboids},
    {"O", int32_t(sizeof(SpriteRecord)), Sprites},
};

bool ReadObject(const TParStack& context, ObjectBytes& object) {
    if (!ReadArgument(context, EvalMode::AnyType)) return false;
    // The argument's integer value is taken as the area's address, and resultAreaSize as its
    // length in bytes.
    object = {reinterpret_cast<const uint8_t*>(intptr_t(gResult.resultInt)), gResult.resultAreaSize};
    return true;
}

void FuncIntersect(const TParStack& context, bool& handled) {
    handled = true;
    std::string kind;
    ObjectBytes first, second;
    // Arguments are read as kind, first object, second object. A failed read returns with handled
    // set and no result given.
    if (!ReadText(context, kind) || !ReadObject(context, first) || !ReadObject(context, second)) return;
    UpperAsciiLetters(kind);
    for (const IntersectKind& row : kKinds) {
        // The kind is compared after upper-casing, so "r" finds row "R". Only the five exact names
        // match.
        if (row.name != kind) continue;
        // Example: a 24-byte area with kind "R" raises 200.
        if (first.size < row.leastSize || second.size < row.leastSize) return RaiseError(kBadValue);
        // The answer is 1 for overlap or touching, and 0 otherwise.
        return GiveIntegerResult(row.overlap(first, second) ? 1 : 0);
    }
    RaiseError(kUnknownKind, kind);
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::Intersect, FuncIntersect},
};

}  // namespace

std::span<const FunctionBinding> IntersectFunctionBindings() { return kFunctions; }

}  // namespace tandel
