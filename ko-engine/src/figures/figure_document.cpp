#include "figures/figure_document.h"

#include <new>
#include <utility>

#include "figures/figure_colours.h"

namespace ko::figures {

namespace {

// The rules, each colour named by "$" and its name in the colour table; an
// alpha pair may follow the name.
constexpr std::string_view STYLESHEET_RULES =
    ".kop-g{stroke:$grey55;stroke-width:1}"
    ".kop-f{fill:none;stroke:$grey}"
    ".kop-t{fill:$muted;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}"
    ".kop-l{fill:$muted;font-size:15px;font-weight:600}"
    ".kop-c{fill:none;stroke:$pink;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round}"
    ".kop-c2,.kop-c3,.kop-c4{fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round}"
    ".kop-c2{stroke:$green}"
    ".kop-c3{stroke:$purple}"
    ".kop-c4{stroke:$grey;stroke-width:1.8}"
    ".kop-m{fill:$orange;stroke:$grey;stroke-width:1}"
    ".kop-mt{fill:$answer;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;"
    "font-weight:600}"
    ".kop-d{fill:$pink}"
    ".kop-d2{fill:$green}"
    ".kop-d3{fill:$purple}"
    ".kop-d4{fill:$grey}"
    // A translucent bar is told from the card by its edge in the series colour.
    ".kop-b{fill:$pink99;stroke:$pink;stroke-width:1}"
    ".kop-b2{fill:$green99;stroke:$green;stroke-width:1}"
    ".kop-b3{fill:$purple99;stroke:$purple;stroke-width:1}"
    ".kop-b4{fill:$grey73;stroke:$grey;stroke-width:1}"
    ".kop-s{fill:$pink40}"
    ".kop-s2{fill:$green40}"
    ".kop-s3{fill:$purple40}"
    ".kop-s4{fill:$grey40}"
    ".kop-bt{fill:$strong;font-size:13px;font-weight:600}"
    ".kop-lt{fill:$muted;font-size:13px}"
    ".kop-k{fill:none;stroke:$grey;stroke-width:2}"
    ".kop-ld{fill:none;stroke:$grey;stroke-width:0.75;stroke-dasharray:1.5 1.5}"
    ".kop-vt{fill:$value;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:13px}"
    ".kop-hp{fill:$pink}"
    ".kop-hn{fill:$purple}"
    ".kop-ht{fill:$cell_ink;font-family:ui-monospace,Menlo,Consolas,monospace}"
    // Every text drawn on the card stands on a halo of the card, painted
    // beneath its ink, so a series line, an arrow, a leader or an edge that
    // runs through its letters leaves them on the card's colour. The halo
    // reaches 1.5 units beyond the ink: less than the 2 units texts keep from
    // each other and from discs, so it never covers another text or a disc.
    // A heat-map cell's text has none: its ground is its cell, which nothing
    // crosses.
    ".kop-t,.kop-l,.kop-mt,.kop-bt,.kop-lt,.kop-vt{stroke:$card;stroke-width:3;stroke-linejoin:round;"
    "paint-order:stroke}";

bool is_name_character(char c) {
    return (c >= 'a' && c <= 'z') || c == '_';
}

// The rules with each "$name" replaced by that colour's light value.
std::string light_stylesheet() {
    std::string sheet;
    for (std::size_t i = 0; i < STYLESHEET_RULES.size();) {
        if (STYLESHEET_RULES[i] != '$') {
            sheet += STYLESHEET_RULES[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < STYLESHEET_RULES.size() && is_name_character(STYLESHEET_RULES[end])) ++end;
        const std::string_view name = STYLESHEET_RULES.substr(i + 1, end - i - 1);
        for (const FigureColour& colour : FIGURE_COLOURS)
            if (colour.name == name) sheet += colour.light;
        i = end;
    }
    return sheet;
}

// Made once, in storage of its own that is never destroyed: a figure worker
// still drawing while the program exits reads it after every static object
// with a destructor is gone.
const std::string& kept_light_stylesheet() {
    alignas(std::string) static unsigned char storage[sizeof(std::string)];
    static const std::string* const sheet = new (storage) std::string(light_stylesheet());
    return *sheet;
}

}  // namespace

const std::string_view FIGURE_STYLESHEET = kept_light_stylesheet();

std::string xml_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

namespace {

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void push_figure(FigureList& list, std::optional<FigureDraft> draft) {
    if (!draft) return;
    std::string caption = draft->caption + list.caption_suffix;
    if (list.figures.size() >= MAX_FIGURES) return;
    const std::string n = std::to_string(list.figures.size() + 1);
    const std::string id = "kor-" + list.slug_base + "-" + n;
    std::string svg;
    svg.reserve(FIGURE_STYLESHEET.size() + draft->body.size() + 512);
    svg += "<svg class=\"kop\" viewBox=\"0 0 520 340\" role=\"img\" aria-labelledby=\"";
    svg += id + "-t\" aria-describedby=\"" + id + "-d\"";
    svg += " xmlns=\"http://www.w3.org/2000/svg\" font-family=\"system-ui, sans-serif\"";
    svg += " font-size=\"12\" width=\"520\" height=\"340\"><style>";
    svg += FIGURE_STYLESHEET;
    svg += "</style><title id=\"" + id + "-t\">" + xml_escape(draft->title) + "</title>";
    svg += "<desc id=\"" + id + "-d\">" + xml_escape(caption) + "</desc>";
    svg += replace_all(std::move(draft->body), "CLIPID", id + "-k");
    svg += "</svg>";
    list.figures.push_back(
        {list.slug_base + "-live-" + n, std::move(draft->title), std::move(svg), std::move(caption)});
}

}  // namespace ko::figures
