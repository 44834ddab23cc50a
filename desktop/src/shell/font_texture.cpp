#include "shell/font_texture.h"

#include <SDL_opengl.h>

#include <cstdint>

namespace korvel::desktop {

void refill_font_texture(ImTextureID texture, int width, int height, const ImFontAtlas& built) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(texture)));
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (built.TexWidth == width && built.TexHeight == height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, built.TexPixelsRGBA32);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, built.TexWidth, built.TexHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     built.TexPixelsRGBA32);
    }
    // the renderer's own state, as it left it
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

}  // namespace korvel::desktop
