// Every colour a figure draws, each with its value in the light theme and in
// the dark one: the stylesheet is written from this table and the dark
// rewrite reads it, so no colour can be missed by either.
//
// The figures are drawn on the card of the page. Texts reach 4.5:1 against
// what lies beneath them (their halo of the card, a translucent cell
// composited over it) and the marks that carry values 3:1 against the card,
// in both themes; the series colours stay apart from each other and from the
// marker's orange.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ko::figures {

enum class FigureTheme { light, dark };

// One colour of the table: the name the stylesheet calls it by and its
// "#rrggbb" value in each theme. The light values are all different, since
// the dark rewrite finds a colour by its light value.
struct FigureColour {
    std::string_view name;
    std::string_view light;
    std::string_view dark;
};

inline constexpr std::array<FigureColour, 11> FIGURE_COLOURS{{
    // Grid, frame, rings, leader lines, the fourth series and the marker's edge.
    {"grey", "#8a8794", "#a19eac"},
    // Tick labels, axis titles and legends.
    {"muted", "#5c5967", "#b9b6c4"},
    // Bar values, names and plane labels, which may stand on a translucent cell.
    {"strong", "#2e2c38", "#e8e6ef"},
    // The answer above the plot and a marked point's label.
    {"answer", "#45424f", "#d6d3e0"},
    // Heat-map cell texts: dark ink reads on every light-theme cell, light
    // ink on every dark-theme one, from the faintest to the strongest.
    {"cell_ink", "#0b0a0f", "#ffffff"},
    // Value texts a figure kind writes beside its marks (a network's weights).
    {"value", "#0f7a54", "#3dd69b"},
    // The series, the same in both themes.
    {"pink", "#e0306f", "#e0306f"},
    {"green", "#18a874", "#18a874"},
    {"purple", "#7a5cf0", "#7a5cf0"},
    // The marker: a colour no series takes.
    {"orange", "#d9730d", "#d9730d"},
    // The card the figures are drawn on, and the halo beneath their texts.
    {"card", "#ffffff", "#1d1c25"},
}};

// The figure documents in `text` (one SVG, or a JSON line holding several) as
// the theme draws them: in the dark theme every colour of each stylesheet
// becomes its dark value, an alpha written after it kept. Nothing outside a
// stylesheet changes, so a name in a title that looks like a colour stays.
[[nodiscard]] std::string themed_figures(std::string text, FigureTheme theme);

}  // namespace ko::figures
