// A text as a font can draw it. The toolkit draws a character its font has no
// glyph for as a question mark, which in a doubt about the user's own words
// reads as the character they wrote; written as its code point instead, the
// user can see what stands there and change it.
#pragma once

#include <string>
#include <string_view>

#include <imgui.h>

namespace korvel::desktop {

// The text with each printable character the font has no glyph for written as
// "U+0966" (at least four upper-case hexadecimal digits), neighbouring ones a
// space apart; the rest unchanged, line breaks and tabs included. Bytes that
// are not UTF-8 are what the toolkit reads them as: U+FFFD.
[[nodiscard]] std::string drawn_text(std::string_view text, const ImFont& font);

}  // namespace korvel::desktop
