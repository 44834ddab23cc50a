/*
 * Runs a str method chosen by its name: the dispatcher at the end takes a byte view of the
 * receiver and passes it, with the raw arguments where they matter, to one helper per method
 * family. The helpers check their arguments first, work on views of the UTF-8 bytes and copy into
 * a new value at the end. Byte offsets stay internal; they are turned into character counts only
 * for reported positions and for comparing widths. A failed argument read travels back as an
 * unexpected result, so the first bad argument decides the exception.
 */
#include "pymethods/str_methods.h"

#include <string.h>  // memmem: a linear-time (two-way) substring search

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "py/conversions.h"
#include "py/iteration.h"
#include "py/list_value.h"
#include "py/repetition.h"
#include "py/str_value.h"
#include "unicode/case_mapping.h"
#include "unicode/char_properties.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::pymethods {

namespace {

using py::ExceptionKind;
using py::RuntimeResult;
using py::RuntimeValue;
using Args = std::span<const RuntimeValue>;

// Receivers and text arguments are str values, whose bytes are valid UTF-8: a
// byte-wise match of one inside the other always starts and ends on character
// boundaries, so the searches below work on bytes and count characters only
// for the positions they report.

std::unexpected<py::RuntimeException> str_required() {
    // Returned as a bare unexpected so that it converts both to a text_arg result and to the
    // RuntimeResult of join and the padding methods.
    return py::raise(ExceptionKind::Type, "a str is required");
}

// The text of argument i.
py::Result<std::string_view> text_arg(Args args, std::size_t i) {
    // The bound is tested before args[i] is touched, as indexing a span outside its size is
    // undefined.
    if (i >= args.size()) return py::raise(ExceptionKind::Type, "missing argument");
    if (!args[i].is(py::Kind::Str)) return str_required();
    return py::str_bytes(args[i]);
}

// Signed, because callers subtract it from widths and add it to negative starts.
std::int64_t char_count(std::string_view text) {
    return static_cast<std::int64_t>(unicode::count_code_points(text));
}

// Byte offset of the first occurrence of `sub` in `text` at or after byte
// `from`, or npos.
std::size_t find_bytes(std::string_view text, std::string_view sub, std::size_t from = 0) {
    // An empty match does not advance, so a caller that loops over matches has to deal with an
    // empty sub beforehand, as split_on and the count branch do.
    if (sub.empty()) return from;
    // Needs from <= text.size(), or the unsigned subtraction wraps. Looping callers pass the end
    // of the previous match, which is at most the size.
    const void* hit = memmem(text.data() + from, text.size() - from, sub.data(), sub.size());
    return hit == nullptr ? std::string_view::npos
                          : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

// Start of the character that ends just before byte `end` (end > 0).
std::size_t previous_char_start(std::string_view text, std::size_t end) {
    std::size_t at = end - 1;
    // Bytes of the form 10xxxxxx continue a character. For "é" (C3 A9) and end 2, at starts on A9,
    // steps back once and stops at C3, offset 0.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

// ---- case ----------------------------------------------------------------

RuntimeResult str_title(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (true) {
        const std::size_t space = text.find(' ', from);
        // For the last word space is npos, and substr clamps the huge length to the rest of the
        // text. Two adjacent spaces give an empty piece between them, so "a  b" keeps both spaces.
        out += title_word(text.substr(from, space - from));
        if (space == std::string_view::npos) break;
        out += ' ';
        from = space + 1;
    }
    return py::new_str_value(out);
}

// ---- strip -----------------------------------------------------------------

enum class Ends { both, start, end };

bool in_sorted(const std::vector<char32_t>& set, char32_t c) {
    return std::binary_search(set.begin(), set.end(), c);
}

// Expects no particular order or uniqueness in chars; an empty chars matches nothing and leaves
// the text whole.
std::string_view strip_chars(std::string_view text, std::string_view chars, Ends ends) {
    std::vector<char32_t> set;
    for (char32_t c : unicode::code_points(chars))
        set.push_back(c);
    // in_sorted does a binary search, which is only valid on sorted data; duplicates do no harm.
    std::sort(set.begin(), set.end());
    std::size_t first = 0;
    std::size_t last = text.size();
    if (ends != Ends::end) {
        unicode::CodePointIterator it(text, 0);
        while (it != std::default_sentinel && in_sorted(set, *it))
            ++it;
        first = std::min(it.offset(), text.size());
    }
    if (ends != Ends::start) {
        // Stopping at first keeps the length below from wrapping when the whole text is stripped.
        // With "xxaxx" and "x", first is 2, last goes 5, 4, 3, and "a" remains.
        while (last > first) {
            const std::size_t at = previous_char_start(text, last);
            if (!in_sorted(set, unicode::decode_utf8(text, at).code_point)) break;
            last = at;
        }
    }
    return text.substr(first, last - first);
}

RuntimeResult str_strip(std::string_view text, Args args, Ends ends) {
    // Only a call without arguments strips white space; an explicit None goes on to text_arg and
    // fails there.
    if (args.empty()) {
        switch (ends) {
            case Ends::both:
                return py::new_str_value(unicode::trim_white_space(text));
            case Ends::start:
                return py::new_str_value(unicode::trim_white_space_start(text));
            case Ends::end:
                return py::new_str_value(trim_text_end(text));
        }
    }
    const py::Result<std::string_view> chars = text_arg(args, 0);
    if (!chars) return std::unexpected(chars.error());
    return py::new_str_value(strip_chars(text, *chars, ends));
}

// ---- split and join --------------------------------------------------------

// White space as the White_Space property has it; ASCII is decided here, as it
// is most of every text (U+001C..U+001F are not white space).
bool is_white(char32_t c) {
    if (c < 0x80) return c == U' ' || (c >= U'\t' && c <= U'\r');
    return unicode::is_white_space(c);
}

RuntimeValue split_white_space(std::string_view text) {
    std::vector<RuntimeValue> pieces;
    // npos means that no run is open; otherwise this is the byte offset where the current run
    // began.
    std::size_t run_start = std::string_view::npos;
    for (auto it = unicode::code_points(text).begin(); it != std::default_sentinel; ++it) {
        const bool white = is_white(*it);
        if (white && run_start != std::string_view::npos) {
            pieces.push_back(py::new_str_value(text.substr(run_start, it.offset() - run_start)));
            run_start = std::string_view::npos;
        } else if (!white && run_start == std::string_view::npos) {
            run_start = it.offset();
        }
    }
    // A run that reaches the end of the text has no white space to close it, so it is added here.
    // An empty or all-white text gives an empty list.
    if (run_start != std::string_view::npos)
        pieces.push_back(py::new_str_value(text.substr(run_start)));
    return py::new_list_value(std::move(pieces));
}

RuntimeValue split_on(std::string_view text, std::string_view separator) {
    std::vector<RuntimeValue> pieces;
    // Handled apart because find_bytes would report an empty separator at from itself, and the
    // loop below would not move on.
    if (separator.empty()) {
        // An empty piece, every character on its own, an empty piece.
        pieces.push_back(py::new_str_value(""));
        // The loop has no step of its own: next_char_value moves at past the character it returns.
        for (std::size_t at = 0; at < text.size();)
            pieces.push_back(py::next_char_value(text, at));
        pieces.push_back(py::new_str_value(""));
        return py::new_list_value(std::move(pieces));
    }
    std::size_t from = 0;
    while (true) {
        const std::size_t hit = find_bytes(text, separator, from);
        if (hit == std::string_view::npos) break;
        pieces.push_back(py::new_str_value(text.substr(from, hit - from)));
        from = hit + separator.size();
    }
    // The rest after the last separator is added even when empty: "a,b," on "," has hits at 1 and
    // 3, then from is 4 and the last piece is "". An empty text therefore gives one empty piece,
    // unlike the white-space split.
    pieces.push_back(py::new_str_value(text.substr(from)));
    return py::new_list_value(std::move(pieces));
}

RuntimeResult str_split(std::string_view text, Args args) {
    if (args.empty()) return split_white_space(text);
    const py::Result<std::string_view> separator = text_arg(args, 0);
    if (!separator) return std::unexpected(separator.error());
    return split_on(text, *separator);
}

RuntimeResult str_join(std::string_view text, Args args) {
    if (args.empty()) return py::raise(ExceptionKind::Type, "join");
    const auto items = py::value_iter(args[0]);
    if (!items) return std::unexpected(items.error());
    std::string out;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const RuntimeValue& item = (*items)[i];
        // Items are checked as they are reached; a wrong one ends the call and the text built so
        // far is dropped.
        if (!item.is(py::Kind::Str)) return str_required();
        if (i > 0) out += text;
        out += py::str_bytes(item);
    }
    return py::new_str_value(out);
}

// ---- find, index, count ----------------------------------------------------

enum class Search { find, index, count };

RuntimeResult str_search(std::string_view text, Args args, Search kind) {
    // sub is read before the start, so when both are bad the exception is the one for sub.
    const py::Result<std::string_view> sub = text_arg(args, 0);
    if (!sub) return std::unexpected(sub.error());
    const py::Result<std::optional<SearchWindow>> window = search_window(text, args);
    if (!window) return std::unexpected(window.error());
    const auto not_found = [kind]() -> RuntimeResult {
        // The only difference between find and index: a miss raises for index, while find gives -1
        // and count 0.
        if (kind == Search::index) return py::raise(ExceptionKind::Value, "substring not found");
        return py::int_value(kind == Search::find ? -1 : 0);
    };
    // Tested before the empty-sub case, so counting "" in "abc" from 4 gives 0, while from 3 the
    // window is empty and the result is 1.
    if (!*window) return not_found();
    const std::string_view part = (*window)->text;
    if (kind == Search::count) {
        if (sub->empty()) return py::int_value(char_count(part) + 1);
        std::int64_t n = 0;
        // Each search resumes after the whole previous match, so "aa" is counted twice in "aaaa",
        // at 0 and 2, and not three times.
        for (std::size_t at = find_bytes(part, *sub); at != std::string_view::npos;
             at = find_bytes(part, *sub, at + sub->size()))
            ++n;
        return py::int_value(n);
    }
    const std::size_t hit = find_bytes(part, *sub);
    if (hit == std::string_view::npos) return not_found();
    // Turns the byte hit into a character position in the whole text. For "l" in "héllo" from 1
    // the window is "éllo", the byte hit is 2, the prefix "é" is one character, and 1 + 1 gives 2.
    return py::int_value((*window)->start + char_count(part.substr(0, hit)));
}

// ---- padding ---------------------------------------------------------------

// `count` copies of `unit`, or the repetition failure when they cannot be held.
py::Result<std::string> repeated(std::string_view unit, std::int64_t count) {
    std::string out;
    // The total size is settled before anything is allocated. Callers pass a count of zero or
    // more.
    const auto size = py::repeated_size(unit.size(), count, 1, out.max_size());
    if (!size) return py::repetition_too_large();
    try {
        out.reserve(*size);
    } catch (const std::bad_alloc&) {
        return py::repetition_too_large();
    } catch (const std::length_error&) {
        return py::repetition_too_large();
    }
    // For a one-byte unit the total size equals the count, so a single append fills it.
    if (unit.size() == 1) {
        out.append(*size, unit[0]);
    } else {
        for (std::int64_t i = 0; i < count; ++i)
            out += unit;
    }
    return out;
}

// The three parts joined, or the repetition failure when they cannot be held.
RuntimeResult padded(std::string_view left, std::string_view middle, std::string_view right) {
    // Parts that fit separately may not fit together, so the joining has its own guard, which also
    // covers building the value.
    try {
        std::string out;
        out.reserve(left.size() + middle.size() + right.size());
        out.append(left).append(middle).append(right);
        return py::new_str_value(out);
    } catch (const std::bad_alloc&) {
        return py::repetition_too_large();
    } catch (const std::length_error&) {
        return py::repetition_too_large();
    }
}

RuntimeResult str_zfill(std::string_view text, Args args) {
    if (args.empty()) return py::raise(ExceptionKind::Type, "zfill");
    const py::Result<std::int64_t> width = py::value_to_i64(args[0]);
    if (!width) return std::unexpected(width.error());
    const std::int64_t count = char_count(text);
    // Also takes negative widths, so the subtraction below is positive and cannot overflow.
    if (*width <= count) return py::new_str_value(text);
    const py::Result<std::string> zeros = repeated("0", *width - count);
    if (!zeros) return std::unexpected(zeros.error());
    // The zeros go after a leading sign.
    const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // With "-7" and width 4 the sign is split off, two zeros are made, and the result is "-007".
    return padded(text.substr(0, sign), *zeros, text.substr(sign));
}

// Names the side the text goes to, so left puts the padding after it and right before it.
enum class Align { left, right, center };

RuntimeResult str_justify(std::string_view text, Args args, Align align) {
    if (args.empty()) return py::raise(ExceptionKind::Type, "width");
    const py::Result<std::int64_t> width = py::value_to_i64(args[0]);
    if (!width) return std::unexpected(width.error());
    std::string_view fill = " ";
    if (args.size() >= 2) {
        // Checked before the width is compared, so a fill of the wrong kind fails even when no
        // padding is needed.
        if (!args[1].is(py::Kind::Str)) return str_required();
        const std::string_view given = py::str_bytes(args[1]);
        // The first character of the fill text; an empty one means a space.
        if (!given.empty()) fill = given.substr(0, unicode::decode_utf8(given, 0).length);
    }
    const std::int64_t count = char_count(text);
    if (*width <= count) return py::new_str_value(text);
    const std::int64_t pad = *width - count;
    std::int64_t left = 0;
    switch (align) {
        case Align::left:
            break;
        case Align::right:
            left = pad;
            break;
        // Width 5 with pad 3 gives 1 + 1 = 2 on the left and 1 on the right; width 6 with pad 3
        // gives 1 and 2. An even pad is halved.
        case Align::center:
            // An odd pad puts the extra fill on the left only when the width is odd.
            left = pad / 2 + (pad & *width & 1);
            break;
    }
    const py::Result<std::string> before = repeated(fill, left);
    if (!before) return std::unexpected(before.error());
    // Taking the remainder, not a second half, makes both sides add up to pad.
    const py::Result<std::string> after = repeated(fill, pad - left);
    if (!after) return std::unexpected(after.error());
    return padded(*before, text, *after);
}

}  // namespace

std::string_view trim_text_end(std::string_view text) noexcept {
    return unicode::trim_white_space_end(text);
}

std::string char_range_to_string(std::span<const char32_t> code_points, std::size_t start,
                                 std::size_t end) {
    end = std::min(end, code_points.size());
    // Uses the end already clamped, so the order matters: for two code points, start 3 and end 9
    // both become 2 and the text is empty.
    start = std::min(start, end);
    std::string out;
    for (std::size_t i = start; i < end; ++i)
        unicode::append_utf8(out, code_points[i]);
    return out;
}

std::string title_word(std::string_view piece) {
    if (piece.empty()) return {};
    const unicode::Decoded first = unicode::decode_utf8(piece, 0);
    std::string out;
    if (first.code_point >= U'a' && first.code_point <= U'z') {
        out += static_cast<char>(first.code_point - U'a' + U'A');
    } else {
        // A full mapping can be longer than one character, as with "ß", which becomes "SS"; only
        // the first upper.size entries are written.
        const unicode::CharMapping upper = unicode::char_to_upper(first.code_point);
        out = char_range_to_string(upper.code_points, 0, upper.size);
    }
    // first.length is in bytes, so the rest begins on a character boundary.
    out += unicode::to_lower(piece.substr(first.length));
    return out;
}

py::Result<std::optional<SearchWindow>> search_window(std::string_view text, Args args) {
    // Without a start the characters need not be counted at all.
    if (args.size() < 2) return SearchWindow{text, 0};
    std::int64_t start = 0;
    if (!args[1].is(py::Kind::None)) {
        const py::Result<std::int64_t> given = py::value_to_i64(args[1]);
        if (!given) return std::unexpected(given.error());
        start = *given;
    }
    const std::int64_t n = char_count(text);
    // With 5 characters, -2 becomes 3 and -9 becomes 0.
    if (start < 0) start = std::max<std::int64_t>(start + n, 0);
    // A start equal to the length is still a window, an empty one, so an empty sub is found there.
    if (start > n) return std::nullopt;
    // The dereference relies on start now lying between 0 and the character count.
    const std::size_t offset = *unicode::code_point_offset(text, static_cast<std::size_t>(start));
    return SearchWindow{text.substr(offset), start};
}

RuntimeResult str_method(const RuntimeValue& receiver, std::string_view name, Args args) {
    // A view, not a copy: the receiver has to stay alive until the helper has built its result.
    const std::string_view text = py::str_bytes(receiver);
    if (name == "upper") return py::new_str_value(unicode::to_upper(text));
    if (name == "lower") return py::new_str_value(unicode::to_lower(text));
    if (name == "title") return str_title(text);
    if (name == "strip") return str_strip(text, args, Ends::both);
    if (name == "lstrip") return str_strip(text, args, Ends::start);
    if (name == "rstrip") return str_strip(text, args, Ends::end);
    if (name == "split") return str_split(text, args);
    if (name == "join") return str_join(text, args);
    if (name == "find") return str_search(text, args, Search::find);
    if (name == "index") return str_search(text, args, Search::index);
    if (name == "count") return str_search(text, args, Search::count);
    if (name == "zfill") return str_zfill(text, args);
    if (name == "ljust") return str_justify(text, args, Align::left);
    if (name == "rjust") return str_justify(text, args, Align::right);
    if (name == "center") return str_justify(text, args, Align::center);
    return py::raise(ExceptionKind::Unsupported, "str." + std::string(name));
}

}  // namespace ko::pymethods
