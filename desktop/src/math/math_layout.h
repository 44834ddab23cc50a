// Laying a validated maths tree out into a box, bottom-up: the dispatch by the
// kind of node and the spacing of rows. Every constant is a fraction of the
// current size (one em). Deterministic: the same tree, style and fonts give the
// same box, so a tree can be laid out anew in every frame.
#pragma once

#include "json/value.h"
#include "math/math_box.h"
#include "math/math_fonts.h"

namespace ko::desktop {

// Passed by value down the layout.
struct MathStyle {
    float size = 0;       // of the subtree, in points: its em
    float base_size = 0;  // of the whole formula; reduced sizes never go below half of it
    // Fraction parts at full size, big operators larger with limits above and
    // below, full operator spacing. Every reduced style has it false; other
    // children inherit it.
    bool display_style = false;
};

// Unchanged through one layout.
struct MathContext {
    const MathFonts& fonts;  // for every text run
    MathColor math_color;    // of every run but prose
    MathColor prose_color;   // of "t" runs
};

// The box of a validated tree; anything that is not a node is the empty box.
[[nodiscard]] MathBox layout_math(const MathContext& context, const json::Value& node,
                                  MathStyle style);

// The nodes of a "g" row side by side on one baseline. Operators get gaps
// (binary signs 0.22 em, none when unary; relations and the rest 0.28 em;
// both times 0.6 at a reduced script size), punctuation 0.17 em after it, and
// upright words 0.2 em from what they would otherwise touch. Elements that are
// not nodes are skipped.
[[nodiscard]] MathBox layout_row(const MathContext& context, const json::Array& nodes,
                                 MathStyle style);

}  // namespace ko::desktop
