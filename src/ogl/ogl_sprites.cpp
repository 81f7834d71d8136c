// OGL's DRAW: draws a sprite record's shape where it stands and moves it on.
#include <cstring>
#include <string>
#include <string_view>

#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "interp/errors.h"
#include "ogl/ogl_drawing.h"
#include "ogl/ogl_sub_commands.h"
#include "ogl/opengl_state.h"
#include "ogl/sprite_record.h"

namespace tandel {
namespace {

// Implements DRAW. It takes the address of a sprite record, draws the shape that the record's type
// names at its position, with its turns and colour, then advances the record and writes it back.
// FindShape maps the type to a row of kShapes, which passes the record's fields to the shared
// DrawX functions. PlaceSprite builds the transform, and GL state is pushed and popped around the
// drawing.
constexpr int32_t kBadValue = 200;
constexpr int32_t kUnknownObjectType = 411;

struct SpriteShape {
    std::string_view name;
    void (*draw)(const SpriteRecord& sprite);
};

// Field use differs per shape. CYLINDER takes radii x and y, height z and slices b. SPHERE takes
// radius x, slices a and stacks b. LIST calls display list a.
constexpr SpriteShape kShapes[] = {
    {"CUBOID", [](const SpriteRecord& s) { DrawCuboid(s.x, s.y, s.z); }},
    {"PYRAMID", [](const SpriteRecord& s) { DrawPyramid(s.x, s.y, s.z); }},
    {"QUAD", [](const SpriteRecord& s) { DrawQuad(s.x, s.y); }},
    {"TRIANGLE", [](const SpriteRecord& s) { DrawTriangle(s.x, s.y); }},
    {"CYLINDER", [](const SpriteRecord& s) { DrawCylinder(s.x, s.y, s.z, int32_t(s.b), true); }},
    {"TUBE", [](const SpriteRecord& s) { DrawCylinder(s.x, s.y, s.z, int32_t(s.b), false); }},
    {"DISK", [](const SpriteRecord& s) { DrawDisk(s.x, s.y, int32_t(s.b)); }},
    {"PARTIALDISK", [](const SpriteRecord& s) { DrawPartialDisk(s.x, s.y, int32_t(s.b), s.z, s.a); }},
    {"SPHERE", [](const SpriteRecord& s) { DrawSphere(s.x, int32_t(s.a), int32_t(s.b)); }},
    {"LIST", [](const SpriteRecord& s) { gOpenGl.api.glCallList(GLuint(int32_t(s.a))); }},
};

// Linear, case-sensitive search; it returns null for an unknown type.
const SpriteShape* FindShape(const std::string& name) {
    for (const SpriteShape& shape : kShapes) {
        if (shape.name == name) return &shape;
    }
    return nullptr;
}

// Turning happens about the shape's middle: in base mode that is `lift` above its position.
double LiftOf(const std::string& type, const SpriteRecord& sprite) {
    // The height below the shape's middle: the sphere radius x, the disk outer radius y, otherwise
    // half of y.
    if (type == "SPHERE") return sprite.x;
    if (type == "DISK" || type == "PARTIALDISK") return sprite.y;
    return sprite.y / 2;
}

void PlaceSprite(const std::string& type, const SpriteRecord& sprite) {
    GlApi& gl = gOpenGl.api;
    // The last glRotated applies first, so vertices are turned about z, then y, then x. Lifting
    // before the turns and lowering after them puts the pivot lift above the position.
    gl.glTranslated(sprite.position[0], sprite.position[1], sprite.position[2]);
    const double lift = gOpenGl.baseMode ? LiftOf(type, sprite) : 0;
    gl.glTranslated(0, lift, 0);
    gl.glRotated(sprite.angle[0], 1, 0, 0);
    gl.glRotated(sprite.angle[1], 0, 1, 0);
    gl.glRotated(sprite.angle[2], 0, 0, 1);
    gl.glTranslated(0, -lift, 0);
}

void OglDraw(const TParStack& context) {
    if (!ReadArgument(context, EvalMode::AnyType)) return;
    // The argument must point at a whole record, else error 200 is raised.
    if (gResult.resultAreaSize < int32_t(sizeof(SpriteRecord))) return RaiseError(kBadValue);
    void* bytes = reinterpret_cast<void*>(intptr_t(gResult.resultInt));
    SpriteRecord sprite;
    std::memcpy(&sprite, bytes, sizeof sprite);
    const std::string type = SpriteTypeName(sprite);
    const SpriteShape* shape = FindShape(type);
    GlApi& gl = gOpenGl.api;
    // The GL attributes and the transform set below are restored by the pops.
    gl.glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl.glPushMatrix();
    PlaceSprite(type, sprite);
    gl.glColor4f(GLfloat(sprite.colour[0]), GLfloat(sprite.colour[1]), GLfloat(sprite.colour[2]),
                 GLfloat(sprite.colour[3]));
    SetCurrentTexture(uint32_t(sprite.texture), sprite.textureRepeat);
    if (shape) shape->draw(sprite);
    gl.glPopMatrix();
    gl.glPopAttrib();
    // An unknown type raises 411 only after the state is restored, and its record is neither
    // animated nor written back.
    if (!shape) return RaiseError(kUnknownObjectType, type);
    AnimateSprite(sprite, GetTickCount());
    // Writing the moved record back lets the next DRAW start from it.
    std::memcpy(bytes, &sprite, sizeof sprite);
}

constexpr OglSubCommand kSubCommands[] = {
    {"DRAW", OglDraw},
};

}  // namespace

std::span<const OglSubCommand> SpriteSubCommands() { return kSubCommands; }

}  // namespace tandel
