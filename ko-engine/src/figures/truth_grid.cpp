/*
 * Draws the results of a truth table as SVG elements, either as a grid with one line per
 * assignment or as a Karnaugh map. Both drawings derive a cell size from the number of rows and
 * columns, centre themselves within fixed pixel bounds and append header, cells and ring to one
 * string, so later elements paint over earlier ones. The row index ties the parts together: the
 * first variable is its highest bit, and the cells, the bit labels and the ring all follow it.
 * Cell values are measured together before drawing, so that one font size serves the whole
 * drawing.
 */
#include "figures/truth_grid.h"

#include <algorithm>
#include <cmath>

#include "figures/answer_readers.h"
#include "figures/cell_texts.h"
#include "figures/chart_axes.h"
#include "figures/figure_document.h"
#include "figures/text_boxes.h"
#include "figures/value_texts.h"
#include "pyfmt/float_format.h"
#include "pyfmt/format_sig.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

// Font sizes are written without decimals, so code that measures text parses this string back
// instead of using the raw size: 12.7 is drawn, and has to be measured, as 13.
std::string font(double f) { return pyfmt::format_fixed(f, 0); }

// Only an exact zero takes the second colour; negative and fractional values count as nonzero.
const char* cell_class(const TruthCell& cell) { return cell.value == 0.0 ? "kop-b4" : "kop-b"; }

std::string value_text(const TruthCell& cell) { return pyfmt::format_sig(cell.value, 4); }

// The size the values of `cells` share in cells of `across` by `down`.
double value_size(const std::vector<const TruthCell*>& cells, double size, double across, double down) {
    // Measures the same strings that are drawn later, at the size as font() writes it, so that
    // measurement and drawing agree.
    std::vector<std::string> texts;
    for (const TruthCell* cell : cells) texts.push_back(value_text(*cell));
    return cell_font_size(texts, TextFace::sans_bold, std::stod(font(size)), across, down);
}

// g(i) in base 2 with exactly `width` digits.
std::string gray_label(std::size_t i, std::size_t width) {
    // Neighbouring i differ in one bit of g: with width 2, i = 0, 1, 2, 3 give 00, 01, 11, 10.
    // With width 0 the loop does not run and the label is empty, as on the row side of a
    // one-variable map.
    const std::size_t g = i ^ (i >> 1);
    std::string text;
    for (std::size_t bit = width; bit-- > 0;) text += ((g >> bit) & 1) ? '1' : '0';
    return text;
}

std::string rect(const char* cls, double x, double y, double width, double height) {
    return std::string("<rect class=\"") + cls + "\" x=\"" + coord(x) + "\" y=\"" + coord(y) + "\" width=\"" +
           coord(width) + "\" height=\"" + coord(height) + "\"/>";
}

// The text goes in verbatim, so callers must escape names and values first. y is the baseline, not
// the middle of the text.
std::string centred_text(const char* cls, double x, double y, double f, std::string_view text) {
    return std::string("<text class=\"") + cls + "\" x=\"" + coord(x) + "\" y=\"" + coord(y) +
           "\" text-anchor=\"middle\" font-size=\"" + font(f) + "\">" + std::string(text) + "</text>";
}

// A cell's value, where it fits its cell; else the cell's colour alone.
std::string value_in_cell(double x, double y, double f, const std::string& text, double across, double down) {
    if (!fits_cell(text, TextFace::sans_bold, f, across, down)) return {};
    return centred_text("kop-bt", x, y, f, xml_escape(text));
}

}  // namespace

std::string truth_grid(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                       std::optional<std::size_t> ring, std::string_view label) {
    const std::size_t n = variables.size();
    const std::size_t rows = std::size_t{1} << n;
    const double names = static_cast<double>(n + columns.size());
    // The header counts as a line: four variables give 17 lines of 300 / 17 = 17.6 pixels, while
    // two give 5 lines capped at 24, 120 pixels in all, and top becomes 124 to centre them.
    const double h = std::min(300.0 / static_cast<double>(rows + 1), 24.0);
    const double w = std::min(440.0 / names, 72.0);
    const double height = h * static_cast<double>(rows + 1);
    const double top = (300.0 - height) / 2.0 + 34.0;
    const double width = names * w;
    const double left = (520.0 - width) / 2.0;
    const double f = std::min(std::max(0.72 * h, 8.0), 14.0);
    const double xs = left + static_cast<double>(n) * w;

    std::string body;
    top_label(body, label);
    std::vector<std::string> header = variables;
    for (const TruthColumn& column : columns) header.push_back(column.name);
    // Reckons 6.8 pixels per character: a 72-pixel column starts with at most 10 characters, and a
    // very narrow one still keeps 3.
    const auto cut = static_cast<std::size_t>(std::max(3.0, std::floor(w / 6.8)));
    for (std::string& name : header) name = cut_text(name, cut);
    // Of two names that would run into one, the one reaching further towards
    // the other loses a character at a time.
    const double size = std::stod(font(f));
    // Reads header[j] afresh on each call, so a name just shortened is measured anew. Only the
    // left and right edges are used, hence the y of 0.
    const auto box = [&](std::size_t j) {
        return text_box(header[j], TextFace::sans_bold, size, (static_cast<double>(j) + 0.5) * w + left, 0.0,
                        TextAnchor::middle);
    };
    // A name of three characters or fewer stays as it is; false tells the loop below that nothing
    // changed.
    const auto shortened = [](std::string& name) {
        const std::size_t count = unicode::count_code_points(name);
        if (count <= 3) return false;
        name = cut_text(name, count - 1);
        return true;
    };
    // On a tie the left name gives way. The other name is tried only when the chosen one cannot
    // shrink, and the break accepts the overlap once neither can; without it the loop would not
    // end.
    for (std::size_t j = 0; j + 1 < header.size(); ++j)
        while (box(j + 1).left - box(j).right < TEXT_CLEARANCE) {
            const double x = (static_cast<double>(j) + 1.0) * w + left;  // the columns' border
            const bool first = box(j).right - x >= x - box(j + 1).left;
            if (!shortened(header[first ? j : j + 1]) && !shortened(header[first ? j + 1 : j])) break;
        }
    for (std::size_t j = 0; j < header.size(); ++j)
        body += centred_text("kop-bt", (static_cast<double>(j) + 0.5) * w + left, top + 0.72 * h, f,
                             xml_escape(header[j]));
    body += "<line class=\"kop-g\" x1=\"" + coord(xs) + "\" y1=\"" + coord(top) + "\" x2=\"" + coord(xs) +
            "\" y2=\"" + coord(top + height) + "\"/><line class=\"kop-g\" x1=\"" + coord(left) + "\" y1=\"" +
            coord(top + h) + "\" x2=\"" + coord(left + width) + "\" y2=\"" + coord(top + h) + "\"/>";

    // One size is found over the values of every column; failed cells and cells past the last row
    // are left out because their values are never drawn.
    std::vector<const TruthCell*> written;
    for (const TruthColumn& column : columns)
        for (std::size_t r = 0; r < rows && r < column.cells.size(); ++r)
            if (column.cells[r].ok) written.push_back(&column.cells[r]);
    const double vf = value_size(written, f, w, h);
    for (std::size_t r = 0; r < rows; ++r) {
        // r + 1 leaves the first line to the header.
        const double rt = static_cast<double>(r + 1) * h + top;
        const double baseline = rt + 0.72 * h;
        // Column j shows bit n - 1 - j of the row index: row 5 of three variables reads 1, 0, 1.
        for (std::size_t j = 0; j < n; ++j)
            body += centred_text("kop-t", (static_cast<double>(j) + 0.5) * w + left, baseline, f,
                                 ((r >> (n - 1 - j)) & 1) ? "1" : "0");
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const double cx = xs + static_cast<double>(c) * w;
            const std::vector<TruthCell>& cells = columns[c].cells;
            if (r < cells.size() && cells[r].ok)
                body += rect(cell_class(cells[r]), cx + 3.0, rt + 1.0, w - 6.0, h - 2.0) +
                        value_in_cell(cx + w / 2.0, baseline, vf, value_text(cells[r]), w, h);
            else
                body += centred_text("kop-t", cx + w / 2.0, baseline, f, "-");
        }
        // An empty ring equals no row, so nothing is drawn then. It comes after the row's cells so
        // that its outline lies on top of them.
        if (ring == r) body += rect("kop-k", left - 2.0, rt, width + 4.0, h);
    }
    return body;
}

std::string karnaugh_grid(const std::vector<std::string>& variables, const std::vector<TruthCell>& cells,
                          std::optional<std::size_t> ring, std::string_view label) {
    const std::size_t n = variables.size();
    // An odd variable goes to the columns: five variables give 4 rows by 8 columns and t =
    // min(47.5, 60, 48) = 47.5; six give 8 by 8 and t = 30.
    const std::size_t fr = n / 2;
    const std::size_t fc = n - fr;
    const std::size_t rows = std::size_t{1} << fr;
    const std::size_t columns = std::size_t{1} << fc;
    const double t = std::min({380.0 / static_cast<double>(columns), 240.0 / static_cast<double>(rows), 48.0});
    const double f = std::min(std::max(0.4 * t, 8.0), 14.0);
    // The map is centred in the 380 pixels right of x = 120; the strip to its left holds the row
    // names and bit labels.
    const double left = (380.0 - static_cast<double>(columns) * t) / 2.0 + 120.0;
    const double centre = left + static_cast<double>(columns) * t / 2.0;

    // The last variables label the columns, the first ones the rows.
    const std::span<const std::string> names(variables);
    // The names of each side are cut to the room beside the map.
    const std::string across_names = joined(names.subspan(fr), " ");
    // Centred text can grow only as far as the nearer edge of the 520-pixel width, so its room is
    // twice that distance, less the clearance at both ends.
    const std::string across = xml_escape(cut_to_width(
        across_names, unicode::count_code_points(across_names), 1, TextFace::sans_bold, 15.0,
        2.0 * std::min(centre, 520.0 - centre) - 2.0 * TEXT_CLEARANCE, cut_text));
    const std::string down_names = joined(names.first(fr), " ");
    const std::string down =
        xml_escape(cut_to_width(down_names, unicode::count_code_points(down_names), 1, TextFace::sans_bold,
                                15.0, left - 40.0 - TEXT_CLEARANCE, cut_text));
    std::string body;
    top_label(body, label);
    body += "<text class=\"kop-l\" x=\"" + coord(centre) + "\" y=\"48\" text-anchor=\"middle\">" + across +
            "</text><text class=\"kop-l\" x=\"" + coord(left - 40.0) + "\" y=\"" + coord(68.0) +
            "\" text-anchor=\"end\">" + down + "</text>";
    for (std::size_t i = 0; i < columns; ++i)
        body += "<text class=\"kop-lt\" x=\"" + coord((static_cast<double>(i) + 0.5) * t + left) + "\" y=\"" +
                coord(68.0) + "\" text-anchor=\"middle\">" + gray_label(i, fc) + "</text>";
    std::vector<const TruthCell*> written;
    for (const TruthCell& cell : cells)
        if (cell.ok) written.push_back(&cell);
    const double vf = value_size(written, f, t, t);
    for (std::size_t j = 0; j < rows; ++j) {
        const double y = static_cast<double>(j) * t + 74.0;
        body += "<text class=\"kop-lt\" x=\"" + coord(left - 6.0) + "\" y=\"" + coord(y + t / 2.0 + 4.0) +
                "\" text-anchor=\"end\">" + gray_label(j, fr) + "</text>";
        for (std::size_t i = 0; i < columns; ++i) {
            // Turns the drawn position into the index the cells are stored under, row bits above
            // column bits. With five variables, j = 2 and i = 1 have the codes 11 and 001, hence k
            // = 25. The ring is compared with k, not with the position.
            const std::size_t k = ((j ^ (j >> 1)) << fc) | (i ^ (i >> 1));
            const double x = static_cast<double>(i) * t + left;
            if (k < cells.size() && cells[k].ok)
                body += rect(cell_class(cells[k]), x, y, t - 2.0, t - 2.0) +
                        value_in_cell(x + t / 2.0 - 1.0, y + t / 2.0 + 0.35 * vf, vf, value_text(cells[k]), t, t);
            else
                body += rect("kop-f", x, y, t - 2.0, t - 2.0);
            // The square is t - 2 wide, so this outline clears it by 2 pixels on each side.
            if (ring == k) body += rect("kop-k", x - 2.0, y - 2.0, t + 2.0, t + 2.0);
        }
    }
    return body;
}

}  // namespace ko::figures
