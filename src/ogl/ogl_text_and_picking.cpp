// OGL's fonts and text, picking by GL_SELECT, and projecting points to the window.
#include <cmath>
#include <cstring>
#include <string>

#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "gui/event_registers.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "ogl/ogl_sub_commands.h"
#include "ogl/opengl_state.h"
#include "ogl/pick_records.h"

namespace tandel {
namespace {

// Implements OGL's text and picking sub-commands. BITMAPFONT and OUTLINEFONT turn a font handle
// into 256 display lists through BuildFontLists and answer with the lists' base, which PRINT then
// uses. STARTTEST, SETNAME and ENDTEST must run in that order: STARTTEST enters selection mode and
// pushes the projection that ENDTEST pops. TESTMOUSE, TESTXY and 2D share Project, which maps a
// point through the current matrices to client coordinates, with y growing downward.
constexpr int32_t kWrongParameterType = 216;
// Glyphs 32 to 255 make 224 codes, while 256 lists are reserved.
constexpr DWORD kFirstGlyph = 32;
constexpr DWORD kGlyphCount = 224;
constexpr GLsizei kFontLists = 256;

// This platform's font lists give blank glyphs (the space) no advance: such a glyph's list is
// rebuilt as an empty bitmap that moves the raster position by the glyph's width.
void GiveBlankGlyphsTheirAdvance(HDC dc, GLuint base) {
    static const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    static const GLubyte kNoPixels = 0;
    GlApi& gl = gOpenGl.api;
    for (DWORD glyph = kFirstGlyph; glyph < kFirstGlyph + kGlyphCount; ++glyph) {
        GLYPHMETRICS metrics{};
        // With a zero buffer size the call returns only the bitmap's size, which is 0 for a glyph
        // with no pixels.
        const DWORD size = GetGlyphOutlineA(dc, glyph, GGO_BITMAP, &metrics, 0, nullptr, &kIdentity);
        if (size != 0) continue;
        // The list number is base plus the glyph's offset from 32, the same list wglUseFontBitmaps
        // built for it.
        gl.glNewList(base + glyph - kFirstGlyph, GL_COMPILE);
        // A 0 by 0 bitmap draws nothing but advances the raster position by the glyph's cell
        // width.
        gl.glBitmap(0, 0, 0, 0, GLfloat(metrics.gmCellIncX), 0, &kNoPixels);
        gl.glEndList();
    }
}

// Reads the font, selects it and builds 256 lists with `build`; the base, or 0 on failure.
template <class Build>
void BuildFontLists(HFONT font, Build build) {
    GlApi& gl = gOpenGl.api;
    HDC dc = gOpenGl.dc.Get();
    SelectObject(dc, font);
    const GLuint base = gl.glGenLists(kFontLists);
    if (!build(dc, base)) {
        // A failed build frees all 256 lists and answers 0.
        gl.glDeleteLists(base, kFontLists);
        return GiveIntegerResult(0);
    }
    GiveIntegerResult(int32_t(base));
}

void OglBitmapFont(const TParStack& context) {
    int32_t font = 0;
    if (!ReadInteger(context, font)) return;
    BuildFontLists(HFONT(intptr_t(font)), [](HDC dc, GLuint base) {
        const bool built = gOpenGl.api.wglUseFontBitmapsA(dc, kFirstGlyph, kGlyphCount, base);
        // The platform leaves a spurious error behind that the program would read as its own.
        gOpenGl.api.glGetError();
        if (built) GiveBlankGlyphsTheirAdvance(dc, base);
        return built;
    });
}

void OglOutlineFont(const TParStack& context) {
    int32_t font = 0;
    double extrusion = 0;
    if (!ReadInteger(context, font) || !ReadNumber(context, extrusion)) return;
    BuildFontLists(HFONT(intptr_t(font)), [extrusion](HDC dc, GLuint base) {
        // Deviation 0, extrusion as the depth along z, filled polygons, and no glyph metrics kept.
        return gOpenGl.api.wglUseFontOutlinesA(dc, kFirstGlyph, kGlyphCount, base, 0, GLfloat(extrusion),
                                               WGL_FONT_POLYGONS, nullptr) != FALSE;
    });
}

void OglPrint(const TParStack& context) {
    int32_t base = 0;
    std::string text;
    if (!ReadInteger(context, base) || !ReadText(context, text)) return;
    GlApi& gl = gOpenGl.api;
    gl.glPushAttrib(GL_LIST_BIT);
    // Offsetting by 32 maps byte c to list base + c - 32: with base 1000, 'A' (65) calls list
    // 1033. The pushed list bit restores the previous base afterwards.
    gl.glListBase(GLuint(base - int32_t(kFirstGlyph)));
    gl.glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
    gl.glPopAttrib();
}

void OglLocate(const TParStack& context) {
    double at[2];
    if (ReadNumbers(context, at)) gOpenGl.api.glRasterPos2f(GLfloat(at[0]), GLfloat(at[1]));
}

void OglStartTest(const TParStack& context) {
    // Width and height default to one pixel when only x and y are given.
    double area[4] = {0, 0, 1, 1};
    if (!ReadNumber(context, area[0]) || !ReadNumber(context, area[1])) return;
    if (ArgumentFollows() && (!ReadNumber(context, area[2]) || !ReadNumber(context, area[3]))) return;
    GlApi& gl = gOpenGl.api;
    GLint viewport[4];
    gl.glGetIntegerv(GL_VIEWPORT, viewport);
    // Hits are gathered into the shared selection buffer, which ENDTEST reads.
    gl.glSelectBuffer(GLsizei(gOpenGl.selection.size()), gOpenGl.selection.data());
    gl.glRenderMode(GL_SELECT);
    gl.glInitNames();
    // One entry on the name stack gives SETNAME's glLoadName something to replace.
    gl.glPushName(0);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glPushMatrix();
    gl.glLoadIdentity();
    // Window y grows downward and viewport y grows upward, so y is flipped against the viewport
    // height.
    gl.gluPickMatrix(area[0], viewport[3] - area[1], area[2], area[3], viewport);
    int32_t width = 0, height = 0;
    SetPerspective(ProjectionAspect(width, height));
}

void OglSetName(const TParStack& context) {
    int32_t name = 0;
    if (!ReadInteger(context, name)) return;
    // Replaces the top of the name stack, so objects drawn next are reported under this name.
    gOpenGl.api.glLoadName(GLuint(name));
    GiveIntegerResult(name);
}

void OglEndTest(const TParStack&) {
    GlApi& gl = gOpenGl.api;
    gl.glMatrixMode(GL_PROJECTION);
    gl.glPopMatrix();
    // Leaving selection mode yields the hit count, which OpenGL makes negative if the buffer
    // overflowed.
    const GLint hits = gl.glRenderMode(GL_RENDER);
    GiveIntegerResult(NearestHitName(gOpenGl.selection, hits));
}

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    double depth = 0;
};

// Where the current matrices put the point in the window's client area.
ScreenPoint Project(const double (&point)[3]) {
    GlApi& gl = gOpenGl.api;
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    gl.glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    gl.glGetDoublev(GL_PROJECTION_MATRIX, projection);
    gl.glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble x = 0, y = 0, z = 0;
    gl.gluProject(point[0], point[1], point[2], modelView, projection, viewport, &x, &y, &z);
    int32_t width = 0, height = 0;
    ProjectionAspect(width, height);
    // gluProject counts y up from the bottom; subtracting from the client height flips it.
    return {int32_t(std::lround(x)), height - int32_t(std::lround(y)), z};
}

void GiveDistance(const ScreenPoint& point, int32_t x, int32_t y) {
    // For a point 3 across and 4 down from (x, y), the answer is 5.
    const double dx = point.x - x, dy = point.y - y;
    GiveIntegerResult(int32_t(std::lround(std::sqrt(dx * dx + dy * dy))));
}

void OglTestMouse(const TParStack& context) {
    double point[3];
    if (ReadNumbers(context, point)) GiveDistance(Project(point), gEvents.mouseX, gEvents.mouseY);
}

void OglTestXy(const TParStack& context) {
    double point[3];
    int32_t x = 0, y = 0;
    if (ReadNumbers(context, point) && ReadInteger(context, x) && ReadInteger(context, y))
        GiveDistance(Project(point), x, y);
}

// The address of an integer variable given by reference; 0 after an error.
int32_t ReadIntegerReference(const TParStack& context) {
    if (!ReadArgument(context, EvalMode::AddressOf)) return 0;
    // Only a reference yields an address; any other value raises 216 with the operand's text.
    if (gResult.resultType == ValueType::Address) return gResult.resultInt;
    RaiseError(kWrongParameterType, gResult.lastOperandText);
    return 0;
}

void OglTo2D(const TParStack& context) {
    double point[3];
    if (!ReadNumbers(context, point)) return;
    const int32_t xAddress = ReadIntegerReference(context);
    // y is read only after x succeeded; a zero address from either stops the command before
    // anything is written.
    const int32_t yAddress = xAddress ? ReadIntegerReference(context) : 0;
    if (!yAddress) return;
    const ScreenPoint screen = Project(point);
    std::memcpy(reinterpret_cast<void*>(intptr_t(xAddress)), &screen.x, sizeof screen.x);
    std::memcpy(reinterpret_cast<void*>(intptr_t(yAddress)), &screen.y, sizeof screen.y);
    // Writes the 32-bit screen x and y into the variables and answers with the depth.
    GiveFloatResult(screen.depth);
}

constexpr OglSubCommand kSubCommands[] = {
    {"BITMAPFONT", OglBitmapFont, true, OglAnswer::Own}, {"OUTLINEFONT", OglOutlineFont, true, OglAnswer::Own}, {"PRINT", OglPrint},
    {"LOCATE", OglLocate},         {"STARTTEST", OglStartTest},     {"SETNAME", OglSetName, true, OglAnswer::Own},
    {"ENDTEST", OglEndTest, true, OglAnswer::Own},       {"TESTMOUSE", OglTestMouse, true, OglAnswer::Own},     {"TESTXY", OglTestXy, true, OglAnswer::Own},
    {"2D", OglTo2D, true, OglAnswer::Own},
};

}  // namespace

std::span<const OglSubCommand> TextAndPickingSubCommands() { return kSubCommands; }

}  // namespace tandel
