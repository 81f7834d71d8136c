// OGL's ready-made shapes: flat ones from vertices, round ones from the quadric. In base mode a
// shape stands on the plane y = 0, otherwise it is centred on the origin.
#include "expr/function_arguments.h"
#include "ogl/ogl_drawing.h"
#include "ogl/ogl_sub_commands.h"
#include "ogl/opengl_state.h"

namespace tandel {
namespace {

// Provides OGL's shape sub-commands and the drawing functions behind them. Each OglX handler reads
// a fixed count of numbers through RunShape and calls the matching DrawX only when every number
// was read; the sprite code calls the DrawX functions directly as well. Flat shapes are sent
// vertex by vertex through Emit, which scales texture coordinates by the shared textureRepeat.
// Round shapes go to GLU with the shared quadric inside WithPushedMatrix, so their turns and lifts
// do not leak. Every shape reads gOpenGl.baseMode when it is drawn, so changing it affects only
// shapes drawn afterwards.
struct VerticalExtent {
    double bottom;
    double top;
};

// For height 2, base mode gives bottom 0 and top 2; otherwise it gives bottom -1 and top 1.
VerticalExtent ExtentOf(double height) {
    if (gOpenGl.baseMode) return {0, height};
    return {-height / 2, height / 2};
}

struct TexturedVertex {
    double s, t;
    double x, y, z;
};

// Must run between glBegin and glEnd. The texture coordinate is multiplied by textureRepeat: with
// 2, the corner (1, 1) is sent as (2, 2).
void Emit(const TexturedVertex& vertex) {
    const double repeat = gOpenGl.textureRepeat;
    gOpenGl.api.glTexCoord2d(vertex.s * repeat, vertex.t * repeat);
    gOpenGl.api.glVertex3d(vertex.x, vertex.y, vertex.z);
}

// A triangle from the apex to a base edge, its texture spread from the apex at the top middle.
void EmitTriangle(const double normal[3], const TexturedVertex& apex, const double left[3], const double right[3]) {
    // One normal serves all three vertices. The base edge takes texture (0, 0) to (1, 0), and the
    // apex's own s and t come from the caller.
    gOpenGl.api.glNormal3d(normal[0], normal[1], normal[2]);
    Emit(apex);
    Emit({0, 0, left[0], left[1], left[2]});
    Emit({1, 0, right[0], right[1], right[2]});
}

// Corners counter-clockwise from the lower left as seen from outside.
void EmitQuad(const double normal[3], const double corners[4][3]) {
    // Texture corners are in the same order as the position corners, so the lower left of the
    // image lands on corners[0].
    static constexpr double kTexture[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    gOpenGl.api.glNormal3d(normal[0], normal[1], normal[2]);
    for (int i = 0; i < 4; ++i) Emit({kTexture[i][0], kTexture[i][1], corners[i][0], corners[i][1], corners[i][2]});
}

// Runs `draw` on a copy of the model-view matrix.
template <class Draw>
void WithPushedMatrix(Draw draw) {
    gOpenGl.api.glPushMatrix();
    draw();
    gOpenGl.api.glPopMatrix();
}

// GLU centres disks and spheres on the origin. Lifting by the extent below the centre, the radius
// or outer radius, sets their lowest point on y = 0.
void LiftInBaseMode(double lift) {
    if (gOpenGl.baseMode) gOpenGl.api.glTranslated(0, lift, 0);
}

template <size_t Count>
void RunShape(const TParStack& context, void (*draw)(const double (&)[Count])) {
    // ReadNumbers fills values; draw runs only when every number was read, so a failed argument
    // draws nothing.
    double values[Count];
    if (ReadNumbers(context, values)) draw(values);
}

void OglTriangle(const TParStack& context) {
    RunShape<2>(context, [](const double (&v)[2]) { DrawTriangle(v[0], v[1]); });
}
void OglQuad(const TParStack& context) {
    RunShape<2>(context, [](const double (&v)[2]) { DrawQuad(v[0], v[1]); });
}
void OglPyramid(const TParStack& context) {
    RunShape<3>(context, [](const double (&v)[3]) { DrawPyramid(v[0], v[1], v[2]); });
}
void OglCuboid(const TParStack& context) {
    RunShape<3>(context, [](const double (&v)[3]) { DrawCuboid(v[0], v[1], v[2]); });
}
void OglCylinder(const TParStack& context) {
    // The fourth number is truncated toward zero to give the slice count; TUBE differs only by
    // leaving out the caps.
    RunShape<4>(context, [](const double (&v)[4]) { DrawCylinder(v[0], v[1], v[2], int32_t(v[3]), true); });
}
void OglTube(const TParStack& context) {
    RunShape<4>(context, [](const double (&v)[4]) { DrawCylinder(v[0], v[1], v[2], int32_t(v[3]), false); });
}
void OglDisk(const TParStack& context) {
    RunShape<3>(context, [](const double (&v)[3]) { DrawDisk(v[0], v[1], int32_t(v[2])); });
}
void OglPartialDisk(const TParStack& context) {
    RunShape<5>(context, [](const double (&v)[5]) { DrawPartialDisk(v[0], v[1], int32_t(v[2]), v[3], v[4]); });
}
void OglSphere(const TParStack& context) {
    RunShape<3>(context, [](const double (&v)[3]) { DrawSphere(v[0], int32_t(v[1]), int32_t(v[2])); });
}

constexpr OglSubCommand kSubCommands[] = {
    {"TRIANGLE", OglTriangle}, {"QUAD", OglQuad}, {"PYRAMID", OglPyramid},
    {"CUBOID", OglCuboid},     {"CYLINDER", OglCylinder}, {"TUBE", OglTube},
    {"DISK", OglDisk},         {"PARTIALDISK", OglPartialDisk}, {"SPHERE", OglSphere},
};

}  // namespace

void DrawTriangle(double width, double height) {
    const VerticalExtent y = ExtentOf(height);
    // The normal points toward +z, out of the face that the left, right, apex order makes
    // counter-clockwise.
    const double normal[3] = {0, 0, 0.5};
    const double left[3] = {-width / 2, y.bottom, 0};
    const double right[3] = {width / 2, y.bottom, 0};
    gOpenGl.api.glBegin(GL_TRIANGLES);
    EmitTriangle(normal, {0.5, 1, 0, y.top, 0}, left, right);
    gOpenGl.api.glEnd();
}

void DrawQuad(double width, double height) {
    const VerticalExtent y = ExtentOf(height);
    const double w = width / 2;
    const double normal[3] = {0, 0, 0.5};
    const double corners[4][3] = {{-w, y.bottom, 0}, {w, y.bottom, 0}, {w, y.top, 0}, {-w, y.top, 0}};
    gOpenGl.api.glBegin(GL_QUADS);
    EmitQuad(normal, corners);
    gOpenGl.api.glEnd();
}

void DrawPyramid(double width, double height, double depth) {
    const VerticalExtent y = ExtentOf(height);
    const double w = width / 2, d = depth / 2, b = y.bottom;
    // Base corners counter-clockwise from above, starting front left.
    const double base[4][3] = {{-w, b, d}, {w, b, d}, {w, b, -d}, {-w, b, -d}};
    // Front, right, back and left side normals, each tilted upward by the same 0.3 because the
    // sides lean in toward the apex.
    static constexpr double kSideNormals[4][3] = {{0, 0.3, 0.5}, {0.5, 0.3, 0}, {0, 0.3, -0.5}, {-0.5, 0.3, 0}};
    const TexturedVertex apex{0.5, 1, 0, y.top, 0};
    gOpenGl.api.glBegin(GL_TRIANGLES);
    // Through the modulo, side 3 joins base[3] back to base[0], closing the ring.
    for (int side = 0; side < 4; ++side) EmitTriangle(kSideNormals[side], apex, base[side], base[(side + 1) % 4]);
    gOpenGl.api.glEnd();
    const double down[3] = {0, -0.5, 0};
    // The base corners in reverse order, so the bottom face is counter-clockwise seen from below
    // and faces down.
    const double bottom[4][3] = {{-w, b, -d}, {w, b, -d}, {w, b, d}, {-w, b, d}};
    gOpenGl.api.glBegin(GL_QUADS);
    EmitQuad(down, bottom);
    gOpenGl.api.glEnd();
}

void DrawCuboid(double width, double height, double depth) {
    const VerticalExtent y = ExtentOf(height);
    const double w = width / 2, d = depth / 2, b = y.bottom, t = y.top;
    struct Face {
        double normal[3];
        double corners[4][3];
    };
    // Front, back, right, left, top, bottom; each corner list runs counter-clockwise as seen from
    // outside that face.
    const Face faces[6] = {
        {{0, 0, 0.5}, {{-w, b, d}, {w, b, d}, {w, t, d}, {-w, t, d}}},
        {{0, 0, -0.5}, {{w, b, -d}, {-w, b, -d}, {-w, t, -d}, {w, t, -d}}},
        {{0.5, 0, 0}, {{w, b, d}, {w, b, -d}, {w, t, -d}, {w, t, d}}},
        {{-0.5, 0, 0}, {{-w, b, -d}, {-w, b, d}, {-w, t, d}, {-w, t, -d}}},
        {{0, 0.5, 0}, {{-w, t, d}, {w, t, d}, {w, t, -d}, {-w, t, -d}}},
        {{0, -0.5, 0}, {{-w, b, -d}, {w, b, -d}, {w, b, d}, {-w, b, d}}},
    };
    gOpenGl.api.glBegin(GL_QUADS);
    for (const Face& face : faces) EmitQuad(face.normal, face.corners);
    gOpenGl.api.glEnd();
}

// GLU builds along z: the shape is turned to stand along y.
void DrawCylinder(double baseRadius, double topRadius, double height, int32_t slices, bool withCaps) {
    GlApi& gl = gOpenGl.api;
    WithPushedMatrix([&] {
        // Turning -90 degrees about x sends GLU's +z axis to +y, so the cylinder rises along y.
        gl.glRotated(-90, 1, 0, 0);
        // In the turned frame this moves the shape down by half its height, centring it; in base
        // mode its bottom stays on y = 0.
        if (!gOpenGl.baseMode) gl.glTranslated(0, 0, -height / 2);
        gl.gluCylinder(gOpenGl.quadric, baseRadius, topRadius, height, slices, 1);
        // This returns only from the lambda, so the outer pop still runs.
        if (!withCaps) return;
        WithPushedMatrix([&] {
            gl.glTranslated(0, 0, height);
            gl.gluDisk(gOpenGl.quadric, 0, topRadius, slices, 1);
        });
        WithPushedMatrix([&] {
            // Half a turn about x makes the bottom cap face down, out of the shape.
            gl.glRotated(180, 1, 0, 0);
            gl.gluDisk(gOpenGl.quadric, 0, baseRadius, slices, 1);
        });
    });
}

void DrawDisk(double inner, double outer, int32_t slices) {
    WithPushedMatrix([&] {
        LiftInBaseMode(outer);
        gOpenGl.api.gluDisk(gOpenGl.quadric, inner, outer, slices, 1);
    });
}

void DrawPartialDisk(double inner, double outer, int32_t slices, double startAngle, double sweepAngle) {
    WithPushedMatrix([&] {
        LiftInBaseMode(outer);
        gOpenGl.api.gluPartialDisk(gOpenGl.quadric, inner, outer, slices, 1, startAngle, sweepAngle);
    });
}

void DrawSphere(double radius, int32_t slices, int32_t stacks) {
    WithPushedMatrix([&] {
        LiftInBaseMode(radius);
        // Moves GLU's poles from the z axis onto the y axis, so the stacks run from bottom to top.
        gOpenGl.api.glRotated(-90, 1, 0, 0);
        gOpenGl.api.gluSphere(gOpenGl.quadric, radius, slices, stacks);
    });
}

std::span<const OglSubCommand> ShapeSubCommands() { return kSubCommands; }

}  // namespace tandel
