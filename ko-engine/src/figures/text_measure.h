// One measure of a figure text's drawn width per stylesheet class, for the
// rules that keep texts apart: the monospace classes at 0.602 em a character,
// the sans classes from the advance widths of the DejaVu faces the program
// carries (Sans, and Sans Bold for weight 600).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ko::figures {

enum class TextFace { monospace, sans, sans_bold };

// The width in px of `text` set in `face` at `size` px: the pens' advances
// of its characters as drawn (carried_glyphs.h), a character beyond ASCII
// never narrower than the face's widest ASCII character.
[[nodiscard]] double text_width(std::string_view text, TextFace face, double size);

// The ink of `text` set from a pen at x 0 on the baseline, in px: how far it
// reaches left of the pen (`left`, negative where a glyph hangs before it)
// and right, above the baseline (`top`) and below it (`bottom`, positive
// where a glyph descends). A round digit's overshoot, an accent, a glyph no
// carried face holds (its box) all count.
struct TextInk {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};
[[nodiscard]] TextInk text_ink(std::string_view text, TextFace face, double size);

// The advance of an ASCII character (U+0020 .. U+007E) and the widest such
// advance of the face, in em.
[[nodiscard]] double ascii_advance(char c, TextFace face);
[[nodiscard]] double widest_advance(TextFace face);

// The name whole when it is at most `width` px wide; else its longest head
// that ends between two words (words are parted by blanks or "_") and, with
// "..." after it, fits; nothing when not even the first word fits. A cut
// inside a word would read as another name.
[[nodiscard]] std::optional<std::string> fit_between_words(std::string_view name, TextFace face,
                                                           double size, double width);

}  // namespace ko::figures
