// The methods of str values, and the text operations the figure builder also
// uses (trim_text_end, char_range_to_string).
//
// Every position, count and width is in characters (code points), never bytes.
// White space is the Unicode White_Space set (U+001C..U+001F are not white
// space). A text method never changes its receiver: every result is a new value.
//
// Argument rules, which differ from the other receivers':
//   a text argument (text_arg): absent is Type "missing argument", another kind
//     Type "a str is required" (None included);
//   a width or start: bool or int; a big int is Unsupported "an integer beyond
//     64 bits", any other kind Type "an integer is required".
// Any other name is Unsupported "str.{}".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pymethods {

// str.name(*args):
//   upper, lower      full case mapping (lower with the final-sigma rule); args ignored
//   title             split on U+0020 only, each piece through title_word, joined
//                     with single spaces; args ignored
//   strip, lstrip, rstrip ([chars])  white space, or the characters of chars,
//                     removed from both ends / the start / the end
//   split ([sep])     runs of non-white-space; or the pieces between the
//                     non-overlapping occurrences of sep, empty pieces kept (an
//                     empty sep gives "", each character, "")
//   join (iterable)   the str items of value_iter(iterable) joined with the
//                     receiver between them; no argument is Type "join", an item
//                     that is not a str Type "a str is required"
//   find, index, count (sub, [start])  in the search_window: the first position
//                     of sub (-1 / Value "substring not found" when absent), or
//                     the non-overlapping occurrences (characters + 1 for "")
//   zfill (width)     zeros after a leading sign, else in front, up to width
//                     characters; no argument is Type "zfill"
//   ljust, rjust, center (width, [fill])  padded with the first character of
//                     fill (a space when fill is empty or absent); center puts
//                     pad/2 + (pad & width & 1) on the left; no argument is Type
//                     "width", a fill that is not a str Type "a str is required"
// A padded text too large for memory is Unsupported "a repetition too large for
// memory".
[[nodiscard]] py::RuntimeResult str_method(const py::RuntimeValue& text, std::string_view name,
                                           std::span<const py::RuntimeValue> args);

// The text without its trailing white space: a view of a prefix of it.
[[nodiscard]] std::string_view trim_text_end(std::string_view text) noexcept;

// The UTF-8 text of code_points[start, end) (both clamped to the span): used to
// write a character's case mapping of up to three code points.
[[nodiscard]] std::string char_range_to_string(std::span<const char32_t> code_points,
                                               std::size_t start, std::size_t end);

// One word of title(): empty stays empty; otherwise the first character
// upper-cased (a to z directly, any other by its full mapping) and the rest of
// the piece lower-cased as a whole (final sigma within the piece). Hyphens,
// apostrophes and digits do not start a word: "o'neil" gives "O'neil".
[[nodiscard]] std::string title_word(std::string_view piece);

// Where find, index and count search: the text from character `start` to the end.
struct SearchWindow {
    std::string_view text;  // a view into the receiver's text
    std::int64_t start;     // characters before the window
};

// The window for args (sub, [start], ...): with one argument the whole text; with
// more, start None is 0, a bool or int its value, a negative one counted from
// the end (at least 0); a start past the end gives no window. The start's
// failures as for widths; a third argument (an end) is not read.
[[nodiscard]] py::Result<std::optional<SearchWindow>> search_window(
    std::string_view text, std::span<const py::RuntimeValue> args);

}  // namespace ko::pymethods
