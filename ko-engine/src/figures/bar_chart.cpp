#include "figures/bar_chart.h"

#include <algorithm>
#include <cmath>

#include "figures/answer_readers.h"
#include "figures/chart_axes.h"
#include "figures/drawing_box.h"
#include "figures/figure_document.h"
#include "figures/text_boxes.h"
#include "figures/text_measure.h"
#include "figures/value_texts.h"
#include "pyfmt/format_sig.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

constexpr const char* BAR_CLASSES[] = {"kop-b", "kop-b2", "kop-b3", "kop-b4"};

// Above this ratio of the largest to the smallest positive value the axis is
// logarithmic: bars of 1 and 1e5 on one linear axis would show one bar only.
constexpr double LOG_AXIS_RATIO = 10000.0;

ChartAxis value_axis(double least, double most) {
    if (least > 0.0 && most / least > LOG_AXIS_RATIO)
        return {least / 1.3, most * 1.3, 278.0, 44.0, true};
    double lo = std::min(least, 0.0);
    double hi = std::max(most, 0.0);
    if (!(lo < hi) || !std::isfinite(hi - lo)) {
        const double d = lo == 0.0 ? 1.0 : std::fabs(lo) * 0.1;
        lo -= d;
        hi += d;
    }
    const double pad = (hi - lo) * 0.06;
    return {lo - pad, hi + pad, 278.0, 44.0, false};
}

constexpr double VIEW_BOX_WIDTH = 520.0;
constexpr double VALUE_LABEL_SIZE = 13.0;  // kop-bt
constexpr double CATEGORY_SIZE = 14.0;     // kop-t
constexpr double DIGIT_HEIGHT = 0.73;      // of the em
constexpr double MIN_TEXT_GAP = 2.0;
// Y tick labels end 6 left of the plot: a value label stays 2 clear of them.
constexpr double Y_TICK_LABEL_CLEARANCE = 4.0;
// How far the card's halo reaches beyond a text's letters, and half a bar's
// outline.
constexpr double HALO_REACH = 1.5;
constexpr double OUTLINE_HALF = 0.5;

// The category labels as drawn: each name cut, longer where two drawn names
// would read alike, and every k-th drawn (k at least one in 14 slots) where
// they would stand closer than 2 px; a label moved in to stay inside the view
// box.
struct CategoryLabels {
    std::vector<std::string> texts;
    std::vector<double> centres;
    std::size_t every = 1;
};

CategoryLabels category_labels(const std::vector<std::string>& categories, double slot,
                               double left) {
    const std::size_t n = categories.size();
    CategoryLabels shown;
    shown.every = std::max<std::size_t>((n + 13) / 14, 1);
    std::size_t cut = n < 9 ? 12 : 6;
    std::size_t longest = 0;
    for (const std::string& name : categories)
        longest = std::max(longest, unicode::count_code_points(name));
    const auto place = [&] {
        shown.texts.clear();
        shown.centres.clear();
        for (std::size_t k = 0; k < n; ++k) {
            shown.texts.push_back(cut_text(categories[k], cut));
            const double half =
                text_width(shown.texts.back(), TextFace::monospace, CATEGORY_SIZE) / 2.0;
            const double c = (static_cast<double>(k) + 0.5) * slot + left;
            shown.centres.push_back(
                std::clamp(c, std::min(half, VIEW_BOX_WIDTH / 2.0),
                           std::max(VIEW_BOX_WIDTH - half, VIEW_BOX_WIDTH / 2.0)));
        }
    };
    const auto drawn_alike = [&] {
        for (std::size_t a = 0; a < n; a += shown.every)
            for (std::size_t b = a + shown.every; b < n; b += shown.every)
                if (shown.texts[a] == shown.texts[b] && categories[a] != categories[b]) return true;
        return false;
    };
    const auto apart = [&] {
        for (std::size_t k = shown.every; k < n; k += shown.every) {
            const std::size_t j = k - shown.every;
            const double room = shown.centres[k] - shown.centres[j];
            const double half_widths =
                (text_width(shown.texts[k], TextFace::monospace, CATEGORY_SIZE) +
                 text_width(shown.texts[j], TextFace::monospace, CATEGORY_SIZE)) /
                2.0;
            if (room < half_widths + MIN_TEXT_GAP) return false;
        }
        return true;
    };
    place();
    for (;;) {
        while (drawn_alike() && cut < longest) {
            ++cut;
            place();
        }
        if (apart() || shown.every >= n) break;
        ++shown.every;
    }
    return shown;
}

constexpr double KEY_ROW_Y[] = {298.0, 312.0};
constexpr const char* KEY_ROW_Y_TEXT[] = {"298", "312"};
// Value labels keep a digit of their face apart (bold 13 px) from each other
// and from the frame's texts: closer, "0", "2.225e-308", "0" read as one
// number, and so do the tick "10" and the value "9.667" beside it.
constexpr double VALUE_LABEL_GAP = 9.0;

// Every bar named: whole names where they stand apart, a name moved in from
// the view box's edge while it stays over its slot; where two would crowd,
// the wider is cut between words, one word at a time. Where a name cannot be
// cut so, or two drawn names would read alike, every bar gets its key.
CategoryLabels every_bar_named(const std::vector<std::string>& categories, double slot, double left,
                               bool& keyed) {
    const std::size_t n = categories.size();
    CategoryLabels shown;
    shown.texts = categories;
    const auto width = [&](std::size_t k) {
        return text_width(shown.texts[k], TextFace::monospace, CATEGORY_SIZE);
    };
    const auto place = [&](std::size_t k) {
        const double c = (static_cast<double>(k) + 0.5) * slot + left;
        const double half = width(k) / 2.0;
        return std::clamp(c, std::min(half, VIEW_BOX_WIDTH / 2.0),
                          std::max(VIEW_BOX_WIDTH - half, VIEW_BOX_WIDTH / 2.0));
    };
    // The name to cut next: one off its slot or out of the view box, else
    // the wider of the first two that crowd; none when all stand apart.
    const auto crowded = [&]() -> std::optional<std::size_t> {
        for (std::size_t k = 0; k < n; ++k) {
            const double c = (static_cast<double>(k) + 0.5) * slot + left;
            if (std::fabs(place(k) - c) > slot / 2.0 || width(k) > VIEW_BOX_WIDTH) return k;
            if (k > 0 && place(k) - place(k - 1) < (width(k) + width(k - 1)) / 2.0 + MIN_TEXT_GAP)
                return width(k) >= width(k - 1) ? k : k - 1;
        }
        return std::nullopt;
    };
    keyed = false;
    while (const auto k = crowded()) {
        auto cut =
            fit_between_words(categories[*k], TextFace::monospace, CATEGORY_SIZE, width(*k) - 0.01);
        if (!cut) {
            keyed = true;
            break;
        }
        shown.texts[*k] = std::move(*cut);
    }
    // A cut name reads like every name that begins as it does.
    for (std::size_t a = 0; a < n && !keyed; ++a) {
        if (shown.texts[a] == categories[a]) continue;
        const std::string_view head =
            std::string_view(shown.texts[a]).substr(0, shown.texts[a].size() - 3);
        for (std::size_t b = 0; b < n && !keyed; ++b)
            keyed = b != a && categories[b] != categories[a] && categories[b].starts_with(head);
    }
    if (keyed)
        for (std::size_t k = 0; k < n; ++k)
            shown.texts[k] = std::to_string(k + 1);
    for (std::size_t k = 0; k < n; ++k)
        shown.centres.push_back(keyed ? (static_cast<double>(k) + 0.5) * slot + left : place(k));
    return shown;
}

}  // namespace

std::vector<std::vector<std::string>> bar_value_texts(const std::vector<BarSeries>& series) {
    // One set of texts over every series: a value one series writes with more
    // digits to keep it from a neighbour is written so wherever it stands.
    std::vector<double> present;
    for (const BarSeries& one : series)
        for (const std::optional<double>& v : one.values)
            if (v) present.push_back(*v);
    const std::vector<std::string> apart = apart_texts(present);
    std::vector<std::vector<std::string>> texts;
    std::size_t next = 0;
    for (const BarSeries& one : series) {
        std::vector<std::string>& own = texts.emplace_back();
        for (const std::optional<double>& v : one.values) own.push_back(v ? apart[next++] : std::string());
    }
    return texts;
}

std::vector<WrittenValue> bar_written_values(const std::vector<BarSeries>& series) {
    const std::vector<std::vector<std::string>> texts = bar_value_texts(series);
    std::vector<WrittenValue> written;
    for (std::size_t i = 0; i < series.size(); ++i)
        for (std::size_t k = 0; k < series[i].values.size(); ++k)
            if (const std::optional<double>& v = series[i].values[k])
                written.push_back({*v, texts[i][k]});
    return written;
}

BarDrawing bar_drawing(const std::vector<std::string>& categories,
                       const std::vector<BarSeries>& series,
                       const std::vector<std::size_t>& highlights, std::string_view x_title,
                       std::string_view y_title, std::string_view label, BarNaming naming) {
    bool any = false;
    double least = INFINITY;
    double most = -INFINITY;
    for (const BarSeries& one : series) {
        for (const std::optional<double>& v : one.values) {
            if (!v) continue;
            any = true;
            if (std::isnan(*v)) continue;
            least = std::min(least, *v);
            most = std::max(most, *v);
        }
    }
    if (categories.empty() || !any) return {};
    const ChartAxis axis = value_axis(least, most);
    // Values spread beyond what a double spans leave no place for a bar.
    if (!std::isfinite(axis.hi - axis.lo)) return {};

    BarDrawing drawing;
    std::string& body = drawing.body;
    axes_frame(body, std::nullopt, axis, x_title, y_title, label);
    // The frame's texts: tick labels, titles and the top label.
    const std::vector<Box> frame_boxes = drawn_boxes(body);

    const std::size_t n = categories.size();
    const std::size_t s = std::max<std::size_t>(series.size(), 1);
    const double left = plot_left(axis);
    const double slot = (PLOT_RIGHT - left) / static_cast<double>(n);
    const double w = std::min(0.78 * slot / static_cast<double>(s), 60.0);
    const std::string width = coord(std::max(w - 1.0, 1.0));
    const double base = axis.log ? 278.0 : axis_position(axis, 0.0);
    const bool value_labels = n * s <= 16;
    drawing.value_labels = value_labels;
    const bool highlighting = series.size() == 1 && !highlights.empty();
    const CategoryLabels shown = naming == BarNaming::every_bar
                                     ? every_bar_named(categories, slot, left, drawing.keyed)
                                     : category_labels(categories, slot, left);
    // Keys wider than their slot stand in two rows, every other one lower.
    bool two_rows = false;
    if (drawing.keyed)
        for (const std::string& key : shown.texts)
            two_rows = two_rows ||
                       text_width(key, TextFace::monospace, CATEGORY_SIZE) + MIN_TEXT_GAP > slot;
    const auto name_row = [&](std::size_t k) { return two_rows ? k % 2 : 0; };
    const auto name_y = [&](std::size_t k) { return KEY_ROW_Y[name_row(k)]; };
    std::vector<Box> name_boxes;
    for (std::size_t k = 0; k < n; k += shown.every)
        name_boxes.push_back(text_box(shown.texts[k], TextFace::monospace, CATEGORY_SIZE,
                                      shown.centres[k], name_y(k), TextAnchor::middle));
    std::vector<Box> value_boxes;

    // Where each bar stands, by category and series: nothing for a bar not drawn.
    struct Bar {
        double x;
        double top;
        double h;
        Box body(double width) const { return {x, top, x + width, top + h}; }
    };
    const auto bar_at = [&](std::size_t k, std::size_t i) -> std::optional<Bar> {
        const auto& values = series[i].values;
        if (k >= values.size() || !values[k]) return std::nullopt;
        const double v = *values[k];
        if (axis.log && v <= 0.0) return std::nullopt;
        const double c = (static_cast<double>(k) + 0.5) * slot + left;
        const double x = c - static_cast<double>(s) * w / 2.0 + static_cast<double>(i) * w;
        const double p = axis_position(axis, v);
        return Bar{x, std::min(p, base), std::fabs(p - base)};
    };
    std::vector<Box> bar_bodies;
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t i = 0; i < series.size(); ++i)
            if (const auto bar = bar_at(k, i)) bar_bodies.push_back(bar->body(std::max(w - 1.0, 1.0)));

    const std::vector<std::vector<std::string>> value_texts = bar_value_texts(series);
    std::size_t drawn_bars = 0;
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t i = 0; i < series.size(); ++i) {
            const auto bar = bar_at(k, i);
            if (!bar) continue;
            const std::size_t own = drawn_bars++;
            const double v = *series[i].values[k];
            const auto [x, top, h] = *bar;
            const char* class_name = BAR_CLASSES[i % 4];
            if (highlighting)
                class_name = std::find(highlights.begin(), highlights.end(), k) != highlights.end()
                                 ? "kop-b"
                                 : "kop-b4";
            body += "<rect class=\"" + std::string(class_name) + "\" x=\"" + coord(x) + "\" y=\"" +
                    coord(top) + "\" width=\"" + width + "\" height=\"" +
                    coord(std::max(h, 0.5)) + "\"/>";
            if (value_labels) {
                // A negative bar hangs below the base line: its label goes under it.
                const bool above = v >= 0.0 || axis.log;
                double y = above ? top - 4.0 : top + h + 13.0;
                y = std::max(y, 55.0);
                const std::string& text = value_texts[i][k];
                // Held down by the top edge onto its bar's end, the label's
                // halo would reach through the end's outline into the fill and
                // erase the end across its width (reaching into the outline
                // only thins it): the label goes under the end instead, inside
                // the bar, its letters as clear of the outline as of any mark.
                const Box ink = text_box(text, TextFace::sans_bold, VALUE_LABEL_SIZE, x + w / 2.0, y,
                                         TextAnchor::middle);
                if (above && ink.bottom + HALO_REACH > top + OUTLINE_HALF)
                    y += top + OUTLINE_HALF + TEXT_CLEARANCE - ink.top;
                const double half = text_width(text, TextFace::sans_bold, VALUE_LABEL_SIZE) / 2.0;
                // A label that would leave the view box or touch another text
                // is left out: the caption gives every value.
                const Box box{x + w / 2.0 - half, y - DIGIT_HEIGHT * VALUE_LABEL_SIZE,
                              x + w / 2.0 + half, y};
                const auto reads_into = [&](const Box& other) {
                    return within_gap(box, other, VALUE_LABEL_GAP);
                };
                // A tick or category label stands apart by 2 px, and by a
                // digit's width beside the value on its line.
                const auto beside = [&](const Box& other) {
                    const bool same_line = box.top < other.bottom && other.top < box.bottom;
                    return within_gap(box, other, same_line ? VALUE_LABEL_GAP : MIN_TEXT_GAP);
                };
                // A label reaching over a neighbour's body reads as its value.
                const auto over_another = [&] {
                    for (std::size_t b = 0; b < bar_bodies.size(); ++b)
                        if (b != own && within_gap(box, bar_bodies[b], MIN_TEXT_GAP)) return true;
                    return false;
                };
                if (box.left < left - Y_TICK_LABEL_CLEARANCE || box.right > VIEW_BOX_WIDTH ||
                    over_another() ||
                    std::any_of(value_boxes.begin(), value_boxes.end(), reads_into) ||
                    std::any_of(frame_boxes.begin(), frame_boxes.end(), beside) ||
                    std::any_of(name_boxes.begin(), name_boxes.end(), beside)) {
                    drawing.values_left_out.push_back({k, i});
                    continue;
                }
                value_boxes.push_back(box);
                body += "<text class=\"kop-bt\" x=\"" + coord(x + w / 2.0) + "\" y=\"" + coord(y) +
                        "\" text-anchor=\"middle\">" + xml_escape(text) + "</text>";
            }
        }
        if (k % shown.every == 0)
            body += "<text class=\"kop-t\" x=\"" + coord(shown.centres[k]) + "\" y=\"" +
                    KEY_ROW_Y_TEXT[name_row(k)] + "\" text-anchor=\"middle\">" +
                    xml_escape(shown.texts[k]) + "</text>";
    }
    if (series.size() > 1) {
        std::vector<LegendEntry> legend;
        for (std::size_t i = 0; i < series.size(); ++i)
            legend.push_back({series[i].name, BAR_CLASSES[i % 4]});
        if (!chart_legend(body, legend)) drawing.colours = colours_sentence(legend);
    }
    return drawing;
}

std::string bar_chart(const std::vector<std::string>& categories,
                      const std::vector<BarSeries>& series,
                      const std::vector<std::size_t>& highlights, std::string_view x_title,
                      std::string_view y_title, std::string_view label) {
    return bar_drawing(categories, series, highlights, x_title, y_title, label, BarNaming::thinned)
        .body;
}

std::string bar_keys_sentence(const std::vector<std::string>& names) {
    std::string keys;
    for (std::size_t k = 0; k < names.size(); ++k)
        keys += (k ? ", " : "") + std::to_string(k + 1) + " = " + names[k];
    return " Keys under the bars: " + keys + ".";
}

std::string highlight_bar_chart(const std::vector<std::string>& categories,
                                const BarSeries& series, std::optional<std::size_t> highlighted,
                                std::string_view x_title, std::string_view y_title,
                                std::string_view label) {
    std::vector<std::size_t> highlights;
    if (highlighted) highlights.push_back(*highlighted);
    return bar_chart(categories, {series}, highlights, x_title, y_title, label);
}

}  // namespace ko::figures
