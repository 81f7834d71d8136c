// OGL's textures: from BMP files, from bitmaps, and their deletion.
#include <string>
#include <vector>

#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "ogl/ogl_sub_commands.h"
#include "ogl/opengl_state.h"
#include "ogl/texture_bmp.h"
#include "system/file_bytes.h"

namespace tandel {
namespace {

// Creates OpenGL textures from BMP files or bitmap handles, and deletes them. Both creators gather
// bottom-up 24-bit BGR rows and pass them to BuildTexture. The file path gets them through
// ReadTextureBmpLayout and the bitmap path through GetDIBits. BuildTexture gives back the new
// texture's name, which becomes the answer.
constexpr int32_t kCannotRead = 300;
constexpr int32_t kBadTextureFile = 406;

// Filter modes 1 to 3 fill the texture with its mipmaps; other modes leave it empty.
GLuint BuildTexture(int32_t width, int32_t height, const uint8_t* bottomUpRows, int32_t filterMode) {
    GlApi& gl = gOpenGl.api;
    GLuint texture = 0;
    gl.glGenTextures(1, &texture);
    // Binding makes the new texture current for the parameters and upload below.
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    if (filterMode >= 1 && filterMode <= 3) {
        // Mode 1 uses nearest filtering for both directions and mode 2 linear for both. Mode 3
        // uses linear magnification with mipmapped minification.
        const GLint magnify = filterMode == 1 ? GL_NEAREST : GL_LINEAR;
        const GLint minify = filterMode == 1 ? GL_NEAREST : filterMode == 2 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
        // Three components in BGR order, the layout of 24-bit BMP pixels.
        gl.gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_BGR_EXT, GL_UNSIGNED_BYTE, bottomUpRows);
    }
    // Texels are multiplied by the current colour, such as the one DRAW sets.
    gl.glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return texture;
}

void OglLoadTextureBmp(const TParStack& context) {
    if (!ReadArgument(context, EvalMode::FileName)) return;
    const std::string name = gResult.Text();
    int32_t filterMode = 0;
    if (!ReadInteger(context, filterMode)) return;
    // Reads the whole file from offset 0; no value means it could not be read.
    const std::optional<std::vector<uint8_t>> bytes = ReadFileFrom(name, 0);
    if (!bytes) return RaiseError(kCannotRead, name);
    const std::string_view file(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const std::optional<TextureBmpLayout> layout = ReadTextureBmpLayout(file);
    if (!layout) return RaiseError(kBadTextureFile, name);
    // The pixel rows start pixelOffset bytes into the file.
    GiveIntegerResult(int32_t(
        BuildTexture(layout->width, layout->height, bytes->data() + layout->pixelOffset, filterMode)));
}

// The bitmap's pixels as bottom-up 24-bit rows, each padded to 4 bytes; empty on failure.
std::vector<uint8_t> BitmapRows(HBITMAP bitmap, int32_t& width, int32_t& height) {
    BITMAP facts{};
    if (!GetObjectA(bitmap, sizeof facts, &facts) || facts.bmWidth <= 0 || facts.bmHeight <= 0) return {};
    width = facts.bmWidth;
    height = facts.bmHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height asks GetDIBits for bottom-up rows.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Each row is padded to 4 bytes: width 5 needs 15 bytes and is stored as 16.
    std::vector<uint8_t> rows(size_t((width * 3 + 3) / 4 * 4) * size_t(height));
    if (!GetDIBits(gOpenGl.dc.Get(), bitmap, 0, UINT(height), rows.data(), &info, DIB_RGB_COLORS)) return {};
    return rows;
}

void OglGetTextureBmp(const TParStack& context) {
    int32_t bitmap = 0, filterMode = 0;
    if (!ReadInteger(context, bitmap) || !ReadInteger(context, filterMode)) return;
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> rows = BitmapRows(HBITMAP(intptr_t(bitmap)), width, height);
    // A bitmap that cannot be read answers 0 rather than raising an error.
    if (rows.empty()) return GiveIntegerResult(0);
    GiveIntegerResult(int32_t(BuildTexture(width, height, rows.data(), filterMode)));
}

void OglDeleteTexture(const TParStack& context) {
    int32_t texture = 0;
    if (!ReadInteger(context, texture)) return;
    const GLuint name = GLuint(texture);
    // OpenGL silently ignores 0 and names that are not textures.
    gOpenGl.api.glDeleteTextures(1, &name);
}

constexpr OglSubCommand kSubCommands[] = {
    {"LOADTEXTUREBMP", OglLoadTextureBmp, true, OglAnswer::Own},
    {"GETTEXTUREBMP", OglGetTextureBmp, true, OglAnswer::Own},
    {"DELETETEXTURE", OglDeleteTexture},
};

}  // namespace

std::span<const OglSubCommand> TextureSubCommands() { return kSubCommands; }

}  // namespace tandel
