#include "shell/font_texture.h"

#include <SDL_opengl.h>

#include <cstddef>
#include <cstdint>

namespace korvel::desktop {

namespace {

// Binds the texture for the call and puts back what was bound, as the
// renderer leaves its own state.
template <typename Body>
void with_texture(GLuint texture, Body body) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    body();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

}  // namespace

unsigned make_font_texture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    with_texture(texture, [&] {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    });
    return texture;
}

void upload_font_rows(unsigned texture, const unsigned* rgba, int width, int first, int count) {
    with_texture(texture, [&] {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const std::size_t offset = static_cast<std::size_t>(first) * static_cast<std::size_t>(width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width, count, GL_RGBA, GL_UNSIGNED_BYTE, rgba + offset);
    });
}

void delete_font_texture(unsigned texture) {
    GLuint name = texture;
    glDeleteTextures(1, &name);
}

ImTextureID font_texture_id(unsigned texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture));
}

}  // namespace korvel::desktop
