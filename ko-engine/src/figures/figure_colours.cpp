#include "figures/figure_colours.h"

namespace ko::figures {

namespace {

constexpr std::string_view STYLE_OPEN = "<style>";
constexpr std::string_view STYLE_CLOSE = "</style>";
constexpr std::size_t COLOUR_LENGTH = 7;  // "#rrggbb"

// The dark value of the light colour at `at` ("#rrggbb"), or empty.
std::string_view dark_of(std::string_view text, std::size_t at) {
    const std::string_view colour = text.substr(at, COLOUR_LENGTH);
    for (const FigureColour& row : FIGURE_COLOURS)
        if (row.light == colour) return row.dark;
    return {};
}

// The stylesheet with each colour of the table in its
// dark value, in one pass, so a dark value is never read again as a light one.
void write_dark(std::string_view sheet, std::string& out) {
    for (std::size_t i = 0; i < sheet.size();) {
        const std::string_view dark = sheet[i] == '#' ? dark_of(sheet, i) : std::string_view{};
        if (dark.empty()) {
            out += sheet[i++];
            continue;
        }
        out += dark;
        i += COLOUR_LENGTH;
    }
}

}  // namespace

std::string themed_figures(std::string text, FigureTheme theme) {
    if (theme == FigureTheme::light) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t open = text.find(STYLE_OPEN); open != std::string::npos;
         open = text.find(STYLE_OPEN, copied)) {
        const std::size_t sheet = open + STYLE_OPEN.size();
        const std::size_t close = text.find(STYLE_CLOSE, sheet);
        if (close == std::string::npos) break;
        out.append(text, copied, sheet - copied);
        write_dark(std::string_view(text).substr(sheet, close - sheet), out);
        copied = close;
    }
    out.append(text, copied);
    return out;
}

}  // namespace ko::figures
