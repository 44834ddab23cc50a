// A figure kind's drawing made into a finished, self-contained SVG document,
// and the list of at most four figures of one build.
//
// The document text is an interface: the desktop rasterises it and, for the
// dark theme, rewrites the stylesheet's colours as text (themed_figures). So
// the root's attributes, the stylesheet and the ids are written exactly, on
// one line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ko::figures {

// What a figure kind returns: a plain title and caption, and SVG elements in
// the document's own 520 x 340 coordinates. The body may name its clip path
// "CLIPID"; push_figure gives it the figure's id.
struct FigureDraft {
    std::string title;
    std::string body;
    std::string caption;
};

// A finished figure; title and caption unescaped, as the page shows them.
struct Figure {
    std::string slug;  // "{slug base}-live-{n}"
    std::string title;
    std::string svg;
    std::string caption;
};

// The figures of one build and what push_figure adds to every one of them.
struct FigureList {
    std::string slug_base;       // the capability key with "_" made "-"
    std::string caption_suffix;  // " Your inputs: ...." or empty
    std::vector<Figure> figures;
};

// The 32 rules every figure carries, in the light theme's colours; the only
// place colours are written.
extern const std::string_view FIGURE_STYLESHEET;

// How many figures a build keeps; later drafts are dropped.
inline constexpr std::size_t MAX_FIGURES = 4;

// "&" "<" ">" and the double quote as entities, the ampersand first so that
// each is escaped once; the apostrophe stays.
[[nodiscard]] std::string xml_escape(std::string_view text);

// Appends the draft as figure n = size + 1 (ids "kor-{base}-{n}-t|d|k") while
// fewer than four are kept; no draft changes nothing.
void push_figure(FigureList& list, std::optional<FigureDraft> draft);

}  // namespace ko::figures
