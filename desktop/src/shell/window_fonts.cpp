#include "shell/window_fonts.h"

#include <imgui.h>

namespace korvel::desktop {

ImFont* font_of(FontFamily) {
    return ImGui::GetIO().Fonts->Fonts[0];
}

void install_window_fonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->AddFontDefault();
    io.Fonts->Build();
    io.Fonts->Fonts[0]->Scale = body_font_height() / io.Fonts->Fonts[0]->FontSize;
}

float body_font_height() {
    return BODY_SIZE * EM_TO_TOOLKIT;
}

ScopedFont::ScopedFont(FontFamily family, float size) {
    ImFont* font = font_of(family);
    saved_scale_ = font->Scale;
    font->Scale = size * EM_TO_TOOLKIT / font->FontSize;
    ImGui::PushFont(font);
}

ScopedFont::~ScopedFont() {
    ImFont* font = ImGui::GetFont();
    font->Scale = saved_scale_;
    ImGui::PopFont();
}

}  // namespace korvel::desktop
