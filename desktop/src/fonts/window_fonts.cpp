#include "fonts/window_fonts.h"

#include <imgui.h>

#include "fonts/install_fonts.h"

namespace korvel::desktop {

namespace {

struct ChosenFont {
    ImFont* font;
    float pixel_size;  // the toolkit's measure that gives the asked em
};

const char* family_name(FontFamily family) {
    switch (family) {
        case FontFamily::Proportional:
            return "proportional";
        case FontFamily::Monospace:
            return "monospace";
        case FontFamily::Bold:
            return "bold";
        case FontFamily::Math:
            return "math";
        case FontFamily::MathIt:
            return "math-it";
        case FontFamily::MathBf:
            return "math-bf";
    }
    return "proportional";
}

// The baked font nearest above the size; the toolkit's default font when the
// atlas has no such family.
ChosenFont choose(FontFamily family, float size) {
    FontChoice choice = choose_font(*ImGui::GetIO().Fonts, family_name(family), size);
    if (choice.font == nullptr) return {ImGui::GetIO().Fonts->Fonts[0], toolkit_size(size)};
    return {choice.font, choice.pixel_size};
}

}  // namespace

void install_window_fonts() {
    install_fonts(*ImGui::GetCurrentContext());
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
