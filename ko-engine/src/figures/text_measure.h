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

// The width in px of `text` set in `face` at `size` px. A character beyond
// ASCII counts as wide as the face's widest ASCII character.
[[nodiscard]] double text_width(std::string_view text, TextFace face, double size);

// The name whole when it is at most `width` px wide; else its longest head
// that ends between two words (words are parted by blanks or "_") and, with
// "..." after it, fits; nothing when not even the first word fits. A cut
// inside a word would read as another name.
[[nodiscard]] std::optional<std::string> fit_between_words(std::string_view name, TextFace face,
                                                           double size, double width);

}  // namespace ko::figures
