// The layouts of nodes that are more than a run of text or a row: scripts with
// primes, fractions, radicals, big operators and accents. Each lays its parts
// out with layout_math, gathers them with place_box, and draws what the fonts
// do not supply (bars, the radical sign, accents) as shapes. Lengths are
// multiples of the current size (em) unless they say points. Every box they
// return has single_letter false.
#pragma once

#include <string_view>

#include "json/value.h"
#include "math/math_box.h"
#include "math/math_layout.h"

namespace ko::desktop {

// Scripts, limits and (outside display style) fraction parts: 0.71 of the
// size, never below half the formula's size; display style off.
[[nodiscard]] MathStyle reduced_style(MathStyle style);

// A missing script is nullptr. On a big operator the scripts become its limits;
// a leading prime of the superscript follows the base at 0.92 em.
[[nodiscard]] MathBox layout_scripts(const MathContext& context, const json::Value& base,
                                     const json::Value* subscript, const json::Value* superscript,
                                     MathStyle style);

// Parts centred over and under a bar on the maths axis, 0.3 em above the
// baseline; without a bar the parts keep their places.
[[nodiscard]] MathBox layout_fraction(const MathContext& context, const json::Value& numerator,
                                      const json::Value& denominator, bool bar, MathStyle style);

// The sign drawn as one stroke over the body; an index sits in its crook.
[[nodiscard]] MathBox layout_radical(const MathContext& context, const json::Value& body,
                                     const json::Value* index, MathStyle style);

// A symbol centred on the maths axis, or a word ("min") at 1 em, with limits
// above and below or at the side. A missing or null limit is none.
[[nodiscard]] MathBox layout_big_operator(const MathContext& context, std::string_view symbol,
                                          const json::Value* lower, const json::Value* upper,
                                          MathStyle style);

// "hat", "bar", "vec", "dot", "ddot", "ring" over the body; any other name a wave.
[[nodiscard]] MathBox layout_accent(const MathContext& context, std::string_view name,
                                    const json::Value& body, MathStyle style);

}  // namespace ko::desktop
