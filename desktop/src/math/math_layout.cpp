/*
 * Lays out a JSON formula tree as nested boxes by recursion. layout_math dispatches on a node's
 * kind: text kinds become text runs, structured kinds go to the construction and delimiter
 * functions, and "g" hands its list to layout_row, which calls layout_math again for its children.
 * Gaps around operators and words are decided in layout_row, from the class of the node before
 * and, for words, the kind of the node after. A node without a kind gives an empty box, or is
 * skipped in a row.
 */
#include "math/math_layout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "math/math_constructions.h"
#include "math/math_delimiters.h"
#include "math/math_node_args.h"
#include "math/text_run.h"
#include "unicode/char_properties.h"
#include "unicode/utf8.h"

namespace korvel::desktop {

namespace {

MathBox space(float width) {
    MathBox box;
    box.width = width;
    return box;
}

bool is_one_of(std::string_view kind, std::initializer_list<std::string_view> kinds) {
    return std::ranges::find(kinds, kind) != kinds.end();
}

bool is_single_char(std::string_view text) {
    return ko::unicode::count_code_points(text) == 1;
}

constexpr std::u32string_view BINARY_SIGNS = U"+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔";

bool is_binary_sign(std::string_view text) {
    // The length check must come first: dereferencing begin() of an empty text would be invalid.
    return is_single_char(text) &&
           BINARY_SIGNS.find(*ko::unicode::code_points(text).begin()) != std::u32string_view::npos;
}

// An upright text of two or more letters: "ln", "exp", "turns".
bool is_word(const ko::json::Value& node, std::string_view kind) {
    if (kind != "r") return false;
    const std::string_view text = text_argument(node, 1);
    // Counts code points, not bytes, so a single non-ASCII letter is no word; an empty text is
    // turned away here too.
    if (ko::unicode::count_code_points(text) < 2) return false;
    for (char32_t c : ko::unicode::code_points(text)) {
        if (!ko::unicode::is_alphabetic(c)) return false;
    }
    return true;
}

// What a word keeps a thin space from, on either side.
bool touches_word(std::string_view kind) {
    return is_one_of(kind, {"^_", "^", "_", "a", "d", "f", "g", "i", "k", "n", "q"});
}

// The node's kind, or "open"/"close" for a bracket; views into the node or
// into literals, so they outlive the row's walk.
std::string_view row_class(const ko::json::Value& node, std::string_view kind) {
    if (kind != "r") return kind;
    const std::string_view text = text_argument(node, 1);
    // Only brackets written as upright text get a class of their own; a "d" node keeps its kind,
    // and so counts as something a word keeps its distance from.
    if (text == ")" || text == "]" || text == "}") return "close";
    if (text == "(" || text == "[" || text == "{") return "open";
    return "r";
}

// A "s" width in em; 0 when it is not a finite number.
float em_width(const ko::json::Value& value) {
    const ko::json::Number* number = value.as_number();
    if (number == nullptr) return 0;
    const double em = number->to_double();
    return std::isfinite(em) ? static_cast<float>(em) : 0.0F;
}

// Only a flag that reads as the integer 0 ("0", "-0") drops a fraction's bar.
bool has_bar(const ko::json::Value& flag) {
    const ko::json::Number* number = flag.as_number();
    return number == nullptr || number->to_int64() != 0;
}

}  // namespace

// Recurses through the node's arguments. The style passes down unchanged to "g" rows and "d"
// bodies, while a matrix receives just the two sizes.
MathBox layout_math(const MathContext& context, const ko::json::Value& node, MathStyle style) {
    const std::string* kind = node_kind(node);
    if (kind == nullptr) return {};
    const std::string_view k = *kind;
    if (k == "g") {
        const ko::json::Array* row = node_argument(node, 1).as_array();
        return row != nullptr ? layout_row(context, *row, style) : MathBox{};
    }
    if (k == "i") {
        const std::string_view text = text_argument(node, 1);
        MathBox box =
            layout_text_run(context.fonts, text, "math-it", style.size, context.math_color);
        // Set for exactly one code point. A "g" around the same letter loses the flag, because
        // layout_row clears it.
        box.single_letter = is_single_char(text);
        return box;
    }
    if (k == "k") {
        return layout_text_run(context.fonts, text_argument(node, 1), "math-bf", style.size,
                               context.math_color);
    }
    // An "o" reached here, outside a row's own list, gets no gaps; layout_row handles its
    // operators before calling this function.
    if (is_one_of(k, {"n", "o", "p", "r"})) {
        return layout_text_run(context.fonts, text_argument(node, 1), "math", style.size,
                               context.math_color);
    }
    if (k == "t") {
        return layout_text_run(context.fonts, text_argument(node, 1), "prose", 0.94F * style.size,
                               context.prose_color);
    }
    // A negative width is kept and moves the row's cursor back, drawing the next node closer.
    if (k == "s") return space(em_width(node_argument(node, 1)) * style.size);
    const ko::json::Value& first = node_argument(node, 1);
    const ko::json::Value& second = node_argument(node, 2);
    if (k == "_") return layout_scripts(context, first, &second, nullptr, style);
    if (k == "^") return layout_scripts(context, first, nullptr, &second, style);
    if (k == "^_") return layout_scripts(context, first, &second, &node_argument(node, 3), style);
    if (k == "f")
        return layout_fraction(context, first, second, has_bar(node_argument(node, 3)), style);
    if (k == "q") {
        // node_argument returns a reference, so the absence of an index has to be read from the
        // argument count and passed on as nullptr.
        return layout_radical(context, first, argument_count(node) >= 2 ? &second : nullptr, style);
    }
    if (k == "L") {
        return layout_big_operator(context, text_argument(node, 1), &second,
                                   &node_argument(node, 3), style);
    }
    if (k == "a") return layout_accent(context, text_argument(node, 1), second, style);
    if (k == "d") {
        return layout_delimited(context.fonts, context.math_color, text_argument(node, 1),
                                text_argument(node, 2), style.size,
                                layout_math(context, node_argument(node, 3), style));
    }
    if (k == "m") {
        const ko::json::Value& alignment = node_argument(node, 4);
        return layout_matrix(context, first, text_argument(node, 2), text_argument(node, 3),
                             style.size, style.base_size,
                             alignment.as_string() != nullptr ? text_argument(node, 4) : "c");
    }
    return {};
}

MathBox layout_row(const MathContext& context, const ko::json::Array& nodes, MathStyle style) {
    const float em = style.size;
    // True inside reduced parts. With a base size of 20, a script at 0.71 has size 14.2, below the
    // limit of 19.8; the 0.99 keeps rounding from tightening full-size text.
    const bool script_spacing = !style.display_style && style.size < 0.99F * style.base_size;
    MathBox row;
    float cursor = 0;
    std::string_view last = "none";
    auto put = [&](MathBox box) {
        const float width = box.width;
        place_box(row, std::move(box), cursor, 0);
        cursor += width;
    };
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ko::json::Value& node = nodes[i];
        const std::string* kind = node_kind(node);
        // A skipped node leaves last as it was, so the spacing acts as if the node were not there.
        if (kind == nullptr) continue;
        if (*kind == "o") {
            const std::string_view text = text_argument(node, 1);
            // A sign with no operand before it is a prefix and sits tight. In "a = −b" the minus
            // follows an "o" and gets no gap, while in "a − b" it follows "i" and gets 0.22 em on
            // each side. Other operators, such as "=", keep 0.28 em wherever they stand.
            const bool unary = is_one_of(last, {"none", "open", "o", "p", "s"});
            float gap = is_binary_sign(text) ? (unary ? 0.0F : 0.22F * em) : 0.28F * em;
            if (script_spacing) gap *= 0.6F;
            put(space(gap));
            put(layout_text_run(context.fonts, text, "math", em, context.math_color));
            put(space(gap));
            last = "o";
            continue;
        }
        const bool word = is_word(node, *kind);
        // "2 ln x" gets a gap on both sides of the word. An opening bracket after it is of kind
        // "r", which touches_word leaves out, so "ln(" stays tight; two words in a row get no gap
        // either.
        if (word && (last == "close" || touches_word(last))) put(space(0.2F * em));
        put(layout_math(context, node, style));
        if (*kind == "p") put(space(0.17F * em));
        // This gap belongs to the word, so it is added by looking ahead; the next node adds none
        // of its own unless it is an operator, and operators do not match here.
        if (word && i + 1 < nodes.size()) {
            const std::string* next = node_kind(nodes[i + 1]);
            if (next != nullptr && touches_word(*next)) put(space(0.2F * em));
        }
        last = row_class(node, *kind);
    }
    row.width = cursor;
    row.single_letter = false;
    return row;
}

}  // namespace korvel::desktop
