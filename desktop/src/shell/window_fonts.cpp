#include "shell/window_fonts.h"

#include <imgui.h>

namespace korvel::desktop {

namespace {

struct ChosenFont {
    ImFont* font;
    float pixel_size;  // the toolkit's measure that gives the asked em
};

// The one place that knows where the fonts come from.
ChosenFont choose(FontFamily, float size) {
    return {ImGui::GetIO().Fonts->Fonts[0], toolkit_size(size)};
}

}  // namespace

void install_window_fonts() {
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig config;
    config.SizePixels = 13.0F;
    ImFont* body = io.Fonts->AddFontDefault(&config);
    // The atlas is built later, by the first frame: until then the font knows
    // nothing of its size.
    body->Scale = body_font_height() / config.SizePixels;
}

ImFont* font_of(FontFamily family) {
    return choose(family, BODY_SIZE).font;
}

float body_font_height() {
    return toolkit_size(BODY_SIZE);
}

// The toolkit sizes text by the current font's scale; the scale is put back
// when the scope ends, so one baked font serves every size.
ScopedFont::ScopedFont(FontFamily family, float size) {
    ChosenFont chosen = choose(family, size);
    saved_scale_ = chosen.font->Scale;
    chosen.font->Scale = chosen.pixel_size / chosen.font->FontSize;
    ImGui::PushFont(chosen.font);
}

ScopedFont::~ScopedFont() {
    ImFont* font = ImGui::GetFont();
    font->Scale = saved_scale_;
    ImGui::PopFont();
}

}  // namespace korvel::desktop
