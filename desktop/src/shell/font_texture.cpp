/*
 * Overwrites an existing font texture with a new atlas and learns from OpenGL's error flag whether
 * it was taken.
 */
#include "shell/font_texture.h"

#include <SDL_opengl.h>

#include <cstdint>

namespace korvel::desktop {

bool refill_font_texture(ImTextureID texture, int width, int height, const ImFontAtlas& built) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // Refused before any texture state is touched.
    if (built.TexWidth > largest || built.TexHeight > largest) return false;
    // An error left by an earlier call is not this upload's.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(texture)));
    // Zero means rows as long as the image is wide; a length left by another upload would misread
    // the rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (built.TexWidth == width && built.TexHeight == height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, built.TexPixelsRGBA32);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, built.TexWidth, built.TexHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     built.TexPixelsRGBA32);
    }
    // Read before the old binding is put back, so the result covers the upload and not the
    // restore.
    const bool taken = glGetError() == GL_NO_ERROR;
    // the renderer's own state, as it left it
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return taken;
}

}  // namespace korvel::desktop
