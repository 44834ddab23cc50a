/*
 * Breaks text at spaces before the toolkit draws it, by asking the toolkit where it would end each
 * line and moving that end back when it falls inside a word. One wrapping routine serves both the
 * broken text and the test for a word that had to be cut. The drawing functions first replace
 * characters the font lacks, then measure, so the widths are those of the text really drawn.
 */
#include "pages/space_wrap.h"

#include <imgui_internal.h>

#include "pages/drawn_text.h"

namespace korvel::desktop {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

const char* next_character(const char* s, const char* end) {
    unsigned int c = 0;
    const int length = ImTextCharFromUtf8(&c, s, end);
    return s + (length > 0 ? length : 1);
}

namespace {

// The text broken at spaces, and whether a word wider than a line was cut.
std::string wrap_at_spaces(std::string_view text, float wrap_width, const ImFont& font, float size,
                           bool& cut_a_word) {
    cut_a_word = false;
    // The toolkit's wrap function takes a scale, not a size: 18 pixels in a font of 12 gives 1.5.
    const float scale = size / font.FontSize;
    std::string shown;
    shown.reserve(text.size());
    const char* s = text.data();
    const char* const end = s + text.size();
    while (s < end) {
        const char* line_end = s;
        while (line_end < end && *line_end != '\n') ++line_end;
        const char* cut = font.CalcWordWrapPositionA(scale, s, line_end, wrap_width);
        // Where not even one character fits, one is taken anyway; otherwise the loop would never
        // advance.
        if (cut == s) cut = next_character(s, line_end);
        // An empty paragraph also ends up here, as the forced step passes line_end, and only its
        // line break is copied.
        if (cut >= line_end) {
            // The paragraph's last line, with its line break.
            const char* next = line_end < end ? line_end + 1 : end;
            shown.append(s, next);
            s = next;
            continue;
        }
        const char* space = cut;
        // Steps back over the begun word, then over the blanks before it. If the toolkit stops
        // "runs to 9.857" after "9.", `cut` is at the 8 and `space` ends up right after "to": the
        // line becomes "runs to" and the next starts at "9.857".
        if (!is_blank(*cut)) {
            while (space > s && !is_blank(space[-1])) --space;
            while (space > s && is_blank(space[-1])) --space;
        }
        // Reaching `s` means no earlier word is on this line to break after.
        if (!is_blank(*cut) && space == s) cut_a_word = true;
        if (is_blank(*cut) || space == s) {
            // The toolkit ends this line at a space, or cuts a word that fills
            // the line alone: as drawn before. A wrapped line's next line
            // starts after the blanks and after one line break right behind them.
            const char* next = cut;
            while (next < end && is_blank(*next)) ++next;
            if (next < end && *next == '\n') ++next;
            shown.append(s, next);
            s = next;
            continue;
        }
        shown.append(s, space);
        shown += '\n';
        s = space;
        while (s < line_end && is_blank(*s)) ++s;
    }
    return shown;
}

}  // namespace

std::string break_at_spaces(std::string_view text, float wrap_width, const ImFont& font,
                            float size) {
    bool cut_a_word = false;
    return wrap_at_spaces(text, wrap_width, font, size, cut_a_word);
}

bool cuts_a_word(std::string_view text, float wrap_width, const ImFont& font, float size) {
    bool cut_a_word = false;
    (void)wrap_at_spaces(text, wrap_width, font, size, cut_a_word);
    return cut_a_word;
}

void text_at_spaces(std::string_view text) {
    const std::string drawn = drawn_text(text, *ImGui::GetFont());
    const ImGuiWindow* window = ImGui::GetCurrentWindowRead();
    const float wrap_x = window->DC.TextWrapPos;
    if (wrap_x < 0.0F) {
        ImGui::TextUnformatted(drawn.data(), drawn.data() + drawn.size());
        return;
    }
    // Measured from the cursor, as the toolkit does when it draws, so both agree on where lines
    // end.
    const float width = ImGui::CalcWrapWidthForPos(window->DC.CursorPos, wrap_x);
    const std::string shown = break_at_spaces(drawn, width, *ImGui::GetFont(), ImGui::GetFontSize());
    ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
}

void text_whole_at_spaces(std::string_view text) {
    const std::string drawn = drawn_text(text, *ImGui::GetFont());
    const ImGuiWindow* window = ImGui::GetCurrentWindowRead();
    const float wrap_x = window->DC.TextWrapPos;
    if (wrap_x >= 0.0F) {
        const ImVec2 here = window->DC.CursorPos;
        const ImVec2 line_start(window->Pos.x + window->DC.Indent.x + window->DC.ColumnsOffset.x,
                                here.y);
        const ImFont& font = *ImGui::GetFont();
        const float size = ImGui::GetFontSize();
        // A new line is started only if it helps: a word too wide for a full line too would be cut
        // either way, so the text then stays beside its label.
        if (cuts_a_word(drawn, ImGui::CalcWrapWidthForPos(here, wrap_x), font, size) &&
            !cuts_a_word(drawn, ImGui::CalcWrapWidthForPos(line_start, wrap_x), font, size))
            ImGui::NewLine();
    }
    text_at_spaces(drawn);
}

void wrapped_text(std::string_view text) {
    // Kept from before the push, which changes the value tested, so the pop happens exactly when a
    // push did.
    const bool no_wrap_set = ImGui::GetCurrentWindowRead()->DC.TextWrapPos < 0.0F;
    if (no_wrap_set) ImGui::PushTextWrapPos(0.0F);
    text_at_spaces(text);
    if (no_wrap_set) ImGui::PopTextWrapPos();
}

}  // namespace korvel::desktop
