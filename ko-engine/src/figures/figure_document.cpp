#include "figures/figure_document.h"

#include <utility>

namespace ko::figures {

const std::string_view FIGURE_STYLESHEET =
    ".kop-g{stroke:#8a879455;stroke-width:1}"
    ".kop-f{fill:none;stroke:#8a8794}"
    ".kop-t{fill:#85828f;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}"
    ".kop-l{fill:#7f7c8a;font-size:15px;font-weight:600}"
    ".kop-c{fill:none;stroke:#e0306f;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round}"
    ".kop-c2,.kop-c3,.kop-c4{fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round}"
    ".kop-c2{stroke:#18a874}"
    ".kop-c3{stroke:#7a5cf0}"
    ".kop-c4{stroke:#8a8794;stroke-width:1.8}"
    ".kop-m{fill:#d9730d;stroke:#8a8794;stroke-width:1}"
    ".kop-mt{fill:#6c6977;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;"
    "font-weight:600}"
    ".kop-d{fill:#e0306f}"
    ".kop-d2{fill:#18a874}"
    ".kop-d3{fill:#7a5cf0}"
    ".kop-d4{fill:#8a8794}"
    ".kop-b{fill:#e0306f99}"
    ".kop-b2{fill:#18a87499}"
    ".kop-b3{fill:#7a5cf099}"
    ".kop-b4{fill:#8a879473}"
    ".kop-s{fill:#e0306f40}"
    ".kop-s2{fill:#18a87440}"
    ".kop-s3{fill:#7a5cf040}"
    ".kop-s4{fill:#8a879440}"
    ".kop-bt{fill:#7f7c8a;font-size:13px;font-weight:600}"
    ".kop-lt{fill:#7f7c8a;font-size:13px}"
    ".kop-k{fill:none;stroke:#8a8794;stroke-width:2}"
    ".kop-ld{fill:none;stroke:#8a8794;stroke-width:0.75;stroke-dasharray:1.5 1.5}"
    ".kop-vt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:13px}"
    ".kop-hp{fill:#e0306f}"
    ".kop-hn{fill:#7a5cf0}"
    ".kop-ht{fill:#7f7c8a;font-family:ui-monospace,Menlo,Consolas,monospace}";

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
