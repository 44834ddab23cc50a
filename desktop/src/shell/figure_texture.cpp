/*
 * Turns figure pixels into OpenGL textures whose lifetime follows a C++ object. upload_figures
 * passes each figure to upload_figure, which checks the pixels, fills a texture and gives its name
 * to a GlFigureTexture. Destroying that object deletes the texture.
 */
#include "shell/figure_texture.h"

#include <cstdint>
#include <utility>

#include <SDL_opengl.h>

namespace korvel::desktop {

namespace {

class GlFigureTexture final : public FigureTexture {
  public:
    explicit GlFigureTexture(GLuint name) : name_(name) {}
    ~GlFigureTexture() override { glDeleteTextures(1, &name_); }
    // A copy would delete the same texture name a second time.
    GlFigureTexture(const GlFigureTexture&) = delete;
    GlFigureTexture& operator=(const GlFigureTexture&) = delete;

    [[nodiscard]] void* texture_id() const override {
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(name_));
    }

  private:
    GLuint name_;
};

}  // namespace

std::unique_ptr<FigureTexture> upload_figure(const FigurePixels* pixels) {
    // glTexImage2D reads width * height * 4 bytes without knowing the buffer's length, so the size
    // must match exactly: 2 by 3 pixels need 24 bytes.
    if (pixels == nullptr || pixels->width == 0 || pixels->height == 0 ||
        pixels->rgba.size() != std::size_t{pixels->width} * pixels->height * 4)
        return nullptr;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return nullptr;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter expects mipmaps; with only level 0 filled, the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(pixels->width),
                 static_cast<GLsizei>(pixels->height), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels->rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return std::make_unique<GlFigureTexture>(name);
}

std::vector<ShownFigure> upload_figures(std::vector<FigureImage> figures) {
    std::vector<ShownFigure> shown;
    shown.reserve(figures.size());
    for (FigureImage& figure : figures) {
        // The upload reads figure.pixels, so it must come before the figure is moved into its
        // entry.
        std::unique_ptr<FigureTexture> texture = upload_figure(figure.pixels.get());
        shown.push_back(ShownFigure{std::move(texture), std::move(figure)});
    }
    return shown;
}

}  // namespace korvel::desktop
