// OGL's set-up and frame sub-commands: INIT, DONE, SHOW, CLEAR, the transforms, colour and
// attribute stacks, texture choice, blending, fog, the base mode, error texts and display lists.
#include <utility>

#include "expr/function_arguments.h"
#include "expr/runtime_settings.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "ogl/ogl_drawing.h"
#include "ogl/ogl_sub_commands.h"
#include "ogl/opengl_functions.h"
#include "ogl/opengl_state.h"

namespace tandel {
namespace {

// Raised by FOG when linear fog has an end of 0.
constexpr int32_t kBadValue = 200;
// 401 to 405 follow the steps of CreateBoundContext in order: no DC, no pixel format, pixel format
// refused, no context, context not made current.
constexpr int32_t kNoDc = 401;
constexpr int32_t kNoPixelFormat = 402;
constexpr int32_t kPixelFormatRefused = 403;
constexpr int32_t kNoContext = 404;
constexpr int32_t kContextNotCurrent = 405;
// CLEAR empties all four buffers at once.
constexpr GLbitfield kClearAllBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT |
                                        GL_STENCIL_BUFFER_BIT;
// Perspective uses a 45-degree field of view and a near plane at 0.1. The far plane comes from the
// oglDepth setting.
constexpr double kFieldOfView = 45.0;
constexpr double kNearPlane = 0.1;

struct InitArguments {
    HWND window = nullptr;
    double red = 0, green = 0, blue = 0;
    int32_t lightMode = 0;
    int32_t pixelFormat = 0;  // 0: chosen by the system
};

// Arguments are window, red, green, blue and light mode. A pixel format number is read only when
// another argument follows.
bool ReadInitArguments(const TParStack& context, InitArguments& init) {
    int32_t window = 0;
    if (!ReadInteger(context, window) || !ReadNumber(context, init.red) || !ReadNumber(context, init.green) ||
        !ReadNumber(context, init.blue) || !ReadInteger(context, init.lightMode))
        return false;
    // The window arrives as an integer and is turned back into a handle.
    init.window = HWND(intptr_t(window));
    return !ArgumentFollows() || ReadInteger(context, init.pixelFormat);
}

// Asks for a double-buffered RGBA window format with 16 colour bits and 16 depth bits. The same
// descriptor is used both for choosing and for SetPixelFormat.
PIXELFORMATDESCRIPTOR RequestedPixelFormat() {
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 16;
    format.cDepthBits = 16;
    return format;
}

// Binds a new context to the window; false after raising 401 to 405.
bool CreateBoundContext(const InitArguments& init) {
    HDC dc = GetDC(init.window);
    if (!dc) {
        RaiseError(kNoDc);
        return false;
    }
    // From here on the DC is held in gOpenGl.dc, also when a later step fails.
    gOpenGl.dc = WindowDc(init.window, dc);
    const PIXELFORMATDESCRIPTOR format = RequestedPixelFormat();
    // A pixel format number given to INIT is used as it is. Without one, ChoosePixelFormat picks
    // the closest match, and 0 means none.
    const int number = init.pixelFormat ? init.pixelFormat : ChoosePixelFormat(dc, &format);
    // The comma expression raises the error and returns false in one statement.
    if (number == 0) return RaiseError(kNoPixelFormat), false;
    if (!SetPixelFormat(dc, number, &format)) return RaiseError(kPixelFormatRefused), false;
    gOpenGl.context = gOpenGl.api.wglCreateContext(dc);
    if (!gOpenGl.context) return RaiseError(kNoContext), false;
    if (!gOpenGl.api.wglMakeCurrent(dc, gOpenGl.context)) return RaiseError(kContextNotCurrent), false;
    return true;
}

void SetDefaultState(const InitArguments& init) {
    GlApi& gl = gOpenGl.api;
    // The INIT colour serves both as the clear colour and as the opaque fog colour.
    const GLfloat fogColour[] = {GLfloat(init.red), GLfloat(init.green), GLfloat(init.blue), 1.0f};
    gl.glShadeModel(GL_SMOOTH);
    gl.glClearColor(fogColour[0], fogColour[1], fogColour[2], 1.0f);
    // Exponential fog is only configured here; FOG enables it.
    gl.glFogi(GL_FOG_MODE, GL_EXP);
    gl.glFogfv(GL_FOG_COLOR, fogColour);
    gl.glHint(GL_FOG_HINT, GL_DONT_CARE);
    gl.glClearDepth(1.0);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// Light modes 1 to 5 let glColor drive one material property; 6 and above leave it alone.
void SetLightMode(int32_t lightMode) {
    // Indexed by light mode minus 1: 1 ambient and diffuse, 2 diffuse, 3 ambient, 4 specular, 5
    // emission.
    static constexpr GLenum kColourMaterials[] = {GL_AMBIENT_AND_DIFFUSE, GL_DIFFUSE, GL_AMBIENT, GL_SPECULAR,
                                                 GL_EMISSION};
    // A light mode of 0 or below leaves lighting off entirely.
    if (lightMode < 1) return;
    GlApi& gl = gOpenGl.api;
    gl.glEnable(GL_LIGHT0);
    gl.glEnable(GL_LIGHTING);
    gl.glEnable(GL_COLOR_MATERIAL);
    if (lightMode <= 5) gl.glColorMaterial(GL_FRONT_AND_BACK, kColourMaterials[lightMode - 1]);
}

void CreateQuadric() {
    GlApi& gl = gOpenGl.api;
    // The single quadric kept in gOpenGl, set up with smooth normals and texture coordinates.
    gOpenGl.quadric = gl.gluNewQuadric();
    gl.gluQuadricNormals(gOpenGl.quadric, GLU_SMOOTH);
    gl.gluQuadricTexture(gOpenGl.quadric, GL_TRUE);
}

void SetInitialView() {
    GlApi& gl = gOpenGl.api;
    int32_t width = 0, height = 0;
    // ProjectionAspect fills in the client size with a height of at least 1. It returns the oglW2H
    // setting when that is positive, or else width divided by height; 800 by 600 gives about
    // 1.333.
    const double aspect = ProjectionAspect(width, height);
    gl.glViewport(0, 0, width, height);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    SetPerspective(aspect);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
}

void OglInit(const TParStack& context) {
    InitArguments init;
    if (!ReadInitArguments(context, init) || !LoadGlApi()) return;
    // Only one context at a time: a second INIT gives up the first with its quadric.
    ReleaseOpenGlContext();
    // A failed bind releases whatever was partly built, such as the DC.
    if (!CreateBoundContext(init)) return ReleaseOpenGlContext();
    SetDefaultState(init);
    SetLightMode(init.lightMode);
    CreateQuadric();
    // The window is set only after a successful bind. ShowOpenGlFrameOf and DONE depend on it.
    gOpenGl.window = init.window;
    SetInitialView();
    // The answer is the DC handle as an integer.
    GiveIntegerResult(int32_t(intptr_t(gOpenGl.dc.Get())));
}

// The context stays current: textures and lists survive until another INIT.
void OglDone(const TParStack&) {
    // std::exchange leaves null in gOpenGl.quadric in place of the deleted quadric.
    gOpenGl.api.gluDeleteQuadric(std::exchange(gOpenGl.quadric, nullptr));
    // With no window set, ShowOpenGlFrameOf returns null until the next INIT.
    gOpenGl.window = nullptr;
}

// The answer is 1 when the swap succeeded and 0 otherwise.
void OglShow(const TParStack&) { GiveIntegerResult(SwapBuffers(gOpenGl.dc.Get()) ? 1 : 0); }

void OglClear(const TParStack&) {
    GlApi& gl = gOpenGl.api;
    int32_t width = 0, height = 0;
    const double aspect = ProjectionAspect(width, height);
    gl.glViewport(0, 0, width, height);
    GLint renderMode = 0;
    // The render mode decides whether the projection may be reset.
    gl.glGetIntegerv(GL_RENDER_MODE, &renderMode);
    // While picking, the pick matrix must stay in the projection.
    if (renderMode == GL_RENDER) {
        gl.glMatrixMode(GL_PROJECTION);
        gl.glLoadIdentity();
        SetPerspective(aspect);
    }
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glClear(kClearAllBuffers);
    gl.glLoadIdentity();
    gl.glTranslated(0, 0, 1e-7);
    // The answer is the aspect that the projection uses.
    GiveFloatResult(aspect);
}

void OglOrigin(const TParStack& context) {
    double at[3];
    if (!ReadNumbers(context, at)) return;
    // ORIGIN replaces the current matrix with a single translation, while MOVE adds to it.
    gOpenGl.api.glLoadIdentity();
    gOpenGl.api.glTranslated(at[0], at[1], at[2]);
}

void OglMove(const TParStack& context) {
    double by[3];
    if (ReadNumbers(context, by)) gOpenGl.api.glTranslated(by[0], by[1], by[2]);
}

void OglRotate(const TParStack& context) {
    double angles[3];
    if (!ReadNumbers(context, angles)) return;
    // Rotations are applied about x, then y, then z. Since each one multiplies the current matrix,
    // vertices are turned about z first.
    gOpenGl.api.glRotated(angles[0], 1, 0, 0);
    gOpenGl.api.glRotated(angles[1], 0, 1, 0);
    gOpenGl.api.glRotated(angles[2], 0, 0, 1);
}

// Needs no window: without a loaded library there is no matrix to scale.
void OglScale(const TParStack& context) {
    double factor = 0;
    // The check on the function pointer stands in for the context check, so SCALE is skipped until
    // the library is loaded.
    if (ReadNumber(context, factor) && gOpenGl.api.glScaled) gOpenGl.api.glScaled(factor, factor, factor);
}

void OglColor(const TParStack& context) {
    double colour[4];
    // Four numbers are read as red, green, blue and alpha, and narrowed to float.
    if (ReadNumbers(context, colour))
        gOpenGl.api.glColor4f(GLfloat(colour[0]), GLfloat(colour[1]), GLfloat(colour[2]), GLfloat(colour[3]));
}

void OglPush(const TParStack&) {
    // Saves every attribute and then the current matrix. POP restores both, so each PUSH needs a
    // matching POP.
    gOpenGl.api.glPushAttrib(GL_ALL_ATTRIB_BITS);
    gOpenGl.api.glPushMatrix();
}

void OglPop(const TParStack&) {
    gOpenGl.api.glPopAttrib();
    gOpenGl.api.glPopMatrix();
}

void OglTexture(const TParStack& context) {
    int32_t texture = 0;
    double repeat = 1;
    // Texture 0 turns texturing off, and repeat is stored either way.
    if (ReadInteger(context, texture) && ReadNumber(context, repeat)) SetCurrentTexture(uint32_t(texture), repeat);
}

void OglBlendMode(const TParStack& context) {
    int32_t mode = 0;
    if (!ReadInteger(context, mode)) return;
    GlApi& gl = gOpenGl.api;
    // Mode 0 draws opaque, 1 blends by alpha with depth testing, and 2 adds colours with depth
    // testing off. Any other mode changes nothing.
    switch (mode) {
        case 0:
            gl.glDisable(GL_BLEND);
            gl.glEnable(GL_DEPTH_TEST);
            break;
        case 1:
            gl.glEnable(GL_BLEND);
            gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            gl.glEnable(GL_DEPTH_TEST);
            break;
        case 2:
            gl.glEnable(GL_BLEND);
            gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            gl.glDisable(GL_DEPTH_TEST);
            break;
        default:
            break;
    }
}

void OglFog(const TParStack& context) {
    int32_t mode = 0;
    double first = 0, second = 0;
    if (!ReadInteger(context, mode) || !ReadNumber(context, first) || !ReadNumber(context, second)) return;
    GlApi& gl = gOpenGl.api;
    // Mode 0 turns fog off and ignores both numbers.
    if (mode == 0) return gl.glDisable(GL_FOG);
    if (mode == 1 || mode == 2) {
        // Modes 1 and 2 use the first number as the density. Any other non-zero mode gives linear
        // fog from first to second, so FOG 3, 10, 50 fades between 10 and 50.
        gl.glFogi(GL_FOG_MODE, mode == 1 ? GL_EXP : GL_EXP2);
        gl.glFogf(GL_FOG_DENSITY, GLfloat(first));
    } else {
        if (second == 0) return RaiseError(kBadValue);
        gl.glFogi(GL_FOG_MODE, GL_LINEAR);
        gl.glFogf(GL_FOG_START, GLfloat(first));
        gl.glFogf(GL_FOG_END, GLfloat(second));
    }
    gl.glEnable(GL_FOG);
}

void OglPosMode(const TParStack& context) {
    int32_t mode = 0;
    // A mode of 0 or below turns base mode on, so SpriteBox stands shapes on their position; a
    // positive mode turns it off.
    if (ReadInteger(context, mode)) gOpenGl.baseMode = mode <= 0;
}

// GLU knows no text for most numbers: those give an empty text.
void OglErrorString(const TParStack& context) {
    int32_t code = 0;
    // Only the loaded library is needed here, not a context.
    if (!ReadInteger(context, code) || !LoadGlApi()) return;
    const GLubyte* text = gOpenGl.api.gluErrorString(GLenum(code));
    GiveTextResult(text ? reinterpret_cast<const char*>(text) : "");
}

void OglStartList(const TParStack& context) {
    int32_t list = 0;
    // The list number is optional. When it is missing or 0, glGenLists supplies a fresh one.
    if (ArgumentFollows() && !ReadInteger(context, list)) return;
    if (list == 0) list = int32_t(gOpenGl.api.glGenLists(1));
    // GL_COMPILE records the calls without running them until ENDLIST. The answer is the list
    // number.
    gOpenGl.api.glNewList(GLuint(list), GL_COMPILE);
    GiveIntegerResult(list);
}

void OglEndList(const TParStack&) { gOpenGl.api.glEndList(); }

void OglDrawList(const TParStack& context) {
    int32_t list = 0;
    if (ReadInteger(context, list)) gOpenGl.api.glCallList(GLuint(list));
}

void OglDeleteList(const TParStack& context) {
    int32_t list = 0;
    // Deletes exactly one list, the given one.
    if (ReadInteger(context, list)) gOpenGl.api.glDeleteLists(GLuint(list), 1);
}

// The third field marks rows that need a ready context: SHOW, CLEAR and STARTLIST give true, so
// FuncOgl calls RequireOpenGl before them.
constexpr OglSubCommand kSubCommands[] = {
    {"INIT", OglInit, false, OglAnswer::Own},
    {"DONE", OglDone},
    {"SHOW", OglShow, true, OglAnswer::Own},
    {"CLEAR", OglClear, true, OglAnswer::Own},
    {"ORIGIN", OglOrigin},
    {"MOVE", OglMove},
    {"ROTATE", OglRotate},
    {"SCALE", OglScale, false},
    {"COLOR", OglColor},
    {"PUSH", OglPush},
    {"POP", OglPop},
    {"TEXTURE", OglTexture},
    {"BLENDMODE", OglBlendMode},
    {"FOG", OglFog},
    {"POSMODE", OglPosMode, false},
    {"ERRORSTRING", OglErrorString, false, OglAnswer::Own},
    {"STARTLIST", OglStartList, true, OglAnswer::Own},
    {"ENDLIST", OglEndList},
    {"DRAWLIST", OglDrawList},
    {"DELETELIST", OglDeleteList},
};

}  // namespace

void SetPerspective(double aspect) {
    // The far plane is read from the settings on every call, so a change to oglDepth applies at
    // the next CLEAR.
    gOpenGl.api.gluPerspective(kFieldOfView, aspect, kNearPlane, gSettings.oglDepth);
}

void SetCurrentTexture(uint32_t texture, double repeat) {
    // Texture and repeat are stored even when texturing is turned off.
    gOpenGl.texture = texture;
    gOpenGl.textureRepeat = repeat;
    if (texture == 0) return gOpenGl.api.glDisable(GL_TEXTURE_2D);
    gOpenGl.api.glEnable(GL_TEXTURE_2D);
    gOpenGl.api.glBindTexture(GL_TEXTURE_2D, texture);
}

// Fails when RequireOpenGl fails. Otherwise it swaps before and after copy, so copy runs while the
// drawn frame is on screen.
bool WithOpenGlFrameShown(const std::function<void(HWND window)>& copy) {
    if (!RequireOpenGl()) return false;
    SwapBuffers(gOpenGl.dc.Get());
    copy(gOpenGl.window);
    SwapBuffers(gOpenGl.dc.Get());
    return true;
}

HDC ShowOpenGlFrameOf(HWND window) {
    // Returns null unless INIT set a window and it is the one asked for. In that case the frame is
    // swapped to the front and the DC returned.
    if (!gOpenGl.window || gOpenGl.window != window) return nullptr;
    SwapBuffers(gOpenGl.dc.Get());
    return gOpenGl.dc.Get();
}

std::span<const OglSubCommand> SceneSubCommands() { return kSubCommands; }

}  // namespace tandel
