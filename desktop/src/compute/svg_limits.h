// The rewrites a figure's SVG text passes before the SVG reader sees it, so no
// extreme coordinate reaches the renderer: every number of a geometry
// attribute beyond 100000 is clamped, and a straight-line path reaching past
// 3000 is clipped to the view box widened by 4000 on every side.
#pragma once

#include <string>
#include <string_view>

namespace ko::desktop {

// The whole text with its geometry attributes rewritten.
[[nodiscard]] std::string limit_svg_geometry(std::string_view svg);

// A "d" value: a path of moves and lines (capital M and L) reaching past 3000
// clipped to the widened box; any other path number by number clamped.
[[nodiscard]] std::string limit_path(std::string_view d);

// Every number token of an attribute value through sanitize_svg_number.
[[nodiscard]] std::string sanitize_svg_numbers(std::string_view value);

// Appends the token as written when it does not read or is within 100000, "0"
// when it is not finite, else clamped to +-100000 and trimmed; clears it.
void sanitize_svg_number(std::string& token, std::string& out);

// Two decimals, correctly rounded (ties to even), trailing zeros and point
// removed; "0" for an empty or lone "-" result.
[[nodiscard]] std::string format_trimmed_number(double x);

}  // namespace ko::desktop
