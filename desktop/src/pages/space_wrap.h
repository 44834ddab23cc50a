// Text that wraps only at spaces. The toolkit's word wrap also ends a line
// after ".", ",", ";", "!", "?" and a double quote, which cuts a number in two
// ("runs from 2.143 to 9." / "857"). A word wider than a whole line still
// breaks where the toolkit breaks it.
#pragma once

#include <string>
#include <string_view>

#include <imgui.h>

namespace korvel::desktop {

// The text with a line break at each place where the toolkit, wrapping at
// `wrap_width` in `font` at `size` pixels, would end a line inside a word:
// there the line ends at the last space before instead. Lines the toolkit
// ends at a space are left as they are, so the toolkit draws them as before.
[[nodiscard]] std::string break_at_spaces(std::string_view text, float wrap_width,
                                          const ImFont& font, float size);

// Whether break_at_spaces would still cut a word of the text: one wider than
// a whole line.
[[nodiscard]] bool cuts_a_word(std::string_view text, float wrap_width, const ImFont& font,
                               float size);

// The toolkit's unformatted text, wrapped at spaces wherever the toolkit
// would wrap it (at the wrap position set, if any), with each character the
// font cannot draw written as its code point (pages/drawn_text.h).
void text_at_spaces(std::string_view text);

// As text_at_spaces, continuing the line the cursor is on; where a word of it
// would be cut there but not on a line of its own, it starts on the next line
// instead, so a number is never broken beside a label.
void text_whole_at_spaces(std::string_view text);

// Wrapped at the wrap position set, else at the window's content edge.
void wrapped_text(std::string_view text);

// One code point on from `s`, at least one byte even where the text is not
// UTF-8, so a line too narrow for any character still advances, as the
// toolkit advances it.
[[nodiscard]] const char* next_character(const char* s, const char* end);

}  // namespace korvel::desktop
