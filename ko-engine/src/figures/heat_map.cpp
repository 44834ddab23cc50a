#include "figures/heat_map.h"

#include <algorithm>
#include <cmath>

#include "figures/answer_readers.h"
#include "figures/cell_texts.h"
#include "figures/chart_axes.h"
#include "figures/figure_document.h"
#include "figures/text_boxes.h"
#include "pyfmt/float_format.h"
#include "pyfmt/format_sig.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

// The band the grid is centred in (x 110..504) and its top edge.
constexpr double GRID_LEFT = 110.0;
constexpr double GRID_WIDTH = 394.0;
constexpr double GRID_HEIGHT = 254.0;
constexpr double GRID_TOP = 52.0;
constexpr double MAX_CELL = 70.0;
// Up to 12 x 12 cells the values still fit in their cells at the least font size.
constexpr std::size_t MAX_WRITTEN_CELLS = 144;
// About this many labels fit along either side.
constexpr std::size_t MAX_LABELS = 16;
// The faintest cell stays visible; the strongest leaves the text readable.
constexpr double LEAST_OPACITY = 0.12;
constexpr double OPACITY_RANGE = 0.78;

std::string fixed(double x, int decimals) {
    return pyfmt::format_fixed(x, static_cast<std::uint64_t>(decimals));
}

std::size_t stride(std::size_t count) {
    return std::max<std::size_t>((count + MAX_LABELS - 1) / MAX_LABELS, 1);
}

}  // namespace

std::string cut_text_left(std::string_view text, std::size_t n) {
    const std::size_t count = unicode::count_code_points(text);
    if (count <= n) return std::string(text);
    const std::size_t start = *unicode::code_point_offset(text, count - (n - 2));
    return ".." + std::string(text.substr(start));
}

std::string heat_map(const std::vector<std::vector<double>>& rows,
                     const std::vector<std::string>& row_labels,
                     const std::vector<std::string>& column_labels, std::string_view label) {
    std::string body;
    // One cell takes about 100 bytes, 200 with its value: growing the text
    // by doubling would copy a large grid's text several times over.
    std::size_t cells = 0;
    for (const auto& row : rows) cells += row.size();
    body.reserve(200 * cells + 100 * (row_labels.size() + column_labels.size()) + 200);
    top_label(body, label);
    const double r_count = static_cast<double>(rows.size());
    const std::size_t columns = rows.empty() ? 0 : rows.front().size();
    const double c_count = static_cast<double>(std::max<std::size_t>(columns, 1));
    const double s = std::min({GRID_WIDTH / c_count, GRID_HEIGHT / std::max(r_count, 1.0), MAX_CELL});
    const double x0 = (GRID_WIDTH - s * c_count) / 2.0 + GRID_LEFT;

    double m = 0.0;
    for (const auto& row : rows)
        for (double v : row)
            if (std::isfinite(v)) m = std::max(m, std::fabs(v));

    const bool write_values = rows.size() * columns <= MAX_WRITTEN_CELLS;
    // The values share one size, smaller where the widest would crowd its
    // neighbour; a value that does not fit even so is left to its cell's shade.
    std::vector<std::string> values;
    if (write_values)
        for (const auto& row : rows)
            for (double v : row)
                if (std::isfinite(v)) values.push_back(pyfmt::format_sig(v, 3));
    const double f = cell_font_size(values, TextFace::monospace,
                                    std::stod(fixed(std::clamp(0.32 * s, 8.0, 14.0), 0)), s, s);
    const std::string cell = coord(s - 1.0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = GRID_TOP + static_cast<double>(r) * s;
        for (std::size_t k = 0; k < rows[r].size(); ++k) {
            const double x = x0 + static_cast<double>(k) * s;
            const double v = rows[r][k];
            if (!std::isfinite(v)) {
                body += "<rect class=\"kop-f\" x=\"" + coord(x) + "\" y=\"" + coord(y) +
                        "\" width=\"" + coord(s) + "\" height=\"" + coord(s) + "\"/>";
                continue;
            }
            const double opacity = m > 0.0 ? std::fabs(v) * OPACITY_RANGE / m + LEAST_OPACITY
                                           : LEAST_OPACITY;
            // -0 is not below 0: it is shaded as a positive value.
            body += std::string("<rect class=\"") + (v < 0.0 ? "kop-hn" : "kop-hp") + "\" x=\"" +
                    coord(x) + "\" y=\"" + coord(y) + "\" width=\"" + cell + "\" height=\"" + cell +
                    "\" fill-opacity=\"" + fixed(opacity, 2) + "\"/>";
            const std::string value = pyfmt::format_sig(v, 3);
            if (write_values && fits_cell(value, TextFace::monospace, f, s, s))
                body += "<text class=\"kop-ht\" x=\"" + coord(x + s / 2.0) + "\" y=\"" +
                        coord(y + s / 2.0 + 0.35 * f) + "\" text-anchor=\"middle\" font-size=\"" +
                        fixed(f, 0) + "\">" + xml_escape(value) + "</text>";
        }
    }

    const double g = std::clamp(0.6 * s, 8.0, 12.0);
    const std::size_t a = stride(rows.size());
    const std::size_t b = stride(columns);
    for (std::size_t i = 0; i < row_labels.size(); i += a)
        body += "<text class=\"kop-lt\" x=\"" + coord(x0 - 5.0) + "\" y=\"" +
                coord(GRID_TOP + (static_cast<double>(i) + 0.5) * s + 4.0) +
                "\" text-anchor=\"end\" font-size=\"" + fixed(g, 0) + "\">" +
                xml_escape(cut_text(row_labels[i], 10)) + "</text>";
    const auto n = static_cast<std::size_t>(
        std::clamp(std::floor(s * static_cast<double>(b) / 7.5), 2.0, 8.0));
    for (std::size_t j = 0; j < column_labels.size(); j += b)
        body += "<text class=\"kop-lt\" x=\"" + coord(x0 + (static_cast<double>(j) + 0.5) * s) +
                "\" y=\"" + coord(GRID_TOP + r_count * s + 15.0) +
                "\" text-anchor=\"middle\" font-size=\"" + fixed(g, 0) + "\">" +
                xml_escape(cut_to_width(column_labels[j], n, 2, TextFace::sans,
                                        std::stod(fixed(g, 0)), s * static_cast<double>(b) - TEXT_CLEARANCE,
                                        cut_text_left)) +
                "</text>";
    return body;
}

}  // namespace ko::figures
