#include "figures/chart_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "figures/answer_readers.h"
#include "figures/figure_document.h"
#include "figures/text_measure.h"
#include "num/float_text.h"
#include "pyfmt/float_format.h"
#include "pyfmt/format_sig.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

constexpr std::size_t MAX_LINEAR_TICKS = 12;
constexpr unsigned TICK_DIGITS = 4;
constexpr unsigned MAX_TICK_DIGITS = 17;
// How far a tick label may read from its tick, as a share of the tick step.
constexpr double READ_BACK_SHARE = 0.01;
// Tick labels are 14 px monospace: about 8.43 px a character.
constexpr double TICK_CHARACTER_WIDTH = 8.43;
constexpr double VIEW_BOX_WIDTH = 520.0;
// A y tick label ends 6 left of the plot and starts at least 2 right of the
// y title, whose rotated glyphs reach x 19.6 (15 px at x 16, descenders 0.24
// em), with room for the rounding of coordinates.
constexpr double Y_TICK_LABEL_GAP = 6.0;
constexpr double Y_TICK_LABEL_START = 22.0;

// Titles keep inside the view box: the x title centred at 300, the y title
// turned upright and centred at 161, 2 px from the top edge.
constexpr double X_TITLE_WIDTH = 440.0;
constexpr double Y_TITLE_WIDTH = 318.0;
constexpr double TITLE_SIZE = 15.0;  // kop-l, bold
constexpr double MAX_UNIT_WIDTH = 120.0;
constexpr double LEGEND_SIZE = 13.0;  // kop-lt
constexpr double LEGEND_TEXT_START = 16.0;
constexpr double LEGEND_GAP = 6.0;

// The title whole where it fits the width, else cut between words, a unit
// in parentheses at its end kept; a title whose first word alone is too wide
// keeps as many characters as fit.
std::string fitted_title(std::string_view title, double width) {
    if (text_width(title, TextFace::sans_bold, TITLE_SIZE) <= width) return std::string(title);
    const std::size_t unit = title.rfind(" (");
    if (title.ends_with(")") && unit != std::string_view::npos && unit > 0) {
        // A short last parenthesis is the unit; a long one is a remark.
        const std::string_view suffix = title.substr(unit);
        const double suffix_width = text_width(suffix, TextFace::sans_bold, TITLE_SIZE);
        auto cut = fit_between_words(title.substr(0, unit), TextFace::sans_bold, TITLE_SIZE,
                                     width - suffix_width);
        if (suffix_width <= MAX_UNIT_WIDTH && cut) return *cut + std::string(suffix);
    }
    if (auto cut = fit_between_words(title, TextFace::sans_bold, TITLE_SIZE, width)) return *cut;
    std::size_t n = unicode::count_code_points(title);
    std::string cut = cut_text(title, n);
    while (n > 3 && text_width(cut, TextFace::sans_bold, TITLE_SIZE) > width)
        cut = cut_text(title, --n);
    return cut;
}

// A floor or ceiling of a decade exponent as a saturated 32-bit integer, kept
// in 64 bits so that sums of such exponents cannot overflow.
std::int64_t saturated_exponent(double e) {
    if (std::isnan(e)) return 0;
    if (e >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (e <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int64_t>(e);
}

// 10^e by repeated multiplication (or its reciprocal for e < 0, which is
// correctly rounded up to |e| = 22); stops once the power is infinite or 0.
double power_of_ten(std::int64_t e) {
    double power = 1.0;
    for (std::int64_t i = 0; i < (e < 0 ? -e : e) && std::isfinite(power) && power != 0.0; ++i)
        power *= 10.0;
    return e < 0 ? 1.0 / power : power;
}

std::vector<double> linear_ticks(double lo, double hi) {
    if (!(std::isfinite(lo) && std::isfinite(hi) && lo < hi)) return {lo};
    // A range wider than the largest double is measured in halves.
    const double span = hi - lo;
    const double raw = std::isfinite(span) ? span / 5.0 : (hi / 2.0 - lo / 2.0) / 2.5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    const double factor = f < 1.5 ? 1.0 : f < 3.0 ? 2.0 : f < 7.0 ? 5.0 : 10.0;
    const double step = factor * magnitude;
    const double eps = step * 1e-9;
    std::vector<double> ticks;
    for (double v = std::ceil(lo / step) * step;
         v <= hi + eps && std::isfinite(v) && ticks.size() < MAX_LINEAR_TICKS; v += step)
        ticks.push_back(std::fabs(v) < eps ? 0.0 : v);
    return ticks;
}

std::vector<double> log_ticks(double lo, double hi) {
    const std::int64_t a = saturated_exponent(std::ceil(std::log10(lo)));
    const std::int64_t b = saturated_exponent(std::floor(std::log10(hi)));
    const std::int64_t n = std::max<std::int64_t>(b - a + 1, 1);
    const std::int64_t k = std::max<std::int64_t>((n + 5) / 6, 1);
    if (b < a) return {lo * std::sqrt(hi / lo)};
    std::vector<double> ticks;
    for (std::int64_t e = a; e <= b; e += k) {
        // A power beyond the double range has no place on the axis.
        const double power = power_of_ten(e);
        if (!std::isfinite(power) || power == 0.0) continue;
        ticks.push_back(power);
    }
    return ticks;
}

double label_width(std::string_view label) {
    return TICK_CHARACTER_WIDTH * static_cast<double>(unicode::count_code_points(label));
}

// One tick of a drawn axis: its position, its label and where the label is
// centred (an x label too wide for the room left of the view box's edge
// moves in).
struct Tick {
    double position = 0.0;
    std::string label;
    double label_centre = 0.0;
};

double x_label_centre(double position, std::string_view label) {
    const double half = label_width(label) / 2.0;
    return std::clamp(position, std::min(half, VIEW_BOX_WIDTH / 2.0),
                      std::max(VIEW_BOX_WIDTH - half, VIEW_BOX_WIDTH / 2.0));
}

// The ticks as drawn, labelled with the axis's digits. Along x, every k-th
// tick is kept with the least k whose labels, where they are drawn (an edge
// label moved in included), stand at least a character apart.
std::vector<Tick> drawn_ticks(const ChartAxis& axis, bool along_x) {
    const std::vector<double> values = axis_ticks(axis);
    const unsigned digits = tick_digits(values, axis.log);
    std::vector<Tick> ticks;
    for (double t : values) {
        const double position = axis_position(axis, t);
        std::string label = xml_escape(pyfmt::format_sig(t, digits));
        const double centre = along_x ? x_label_centre(position, label) : position;
        ticks.push_back({position, std::move(label), centre});
    }
    if (!along_x) return ticks;
    const auto apart = [&](std::size_t stride) {
        for (std::size_t i = stride; i < ticks.size(); i += stride) {
            const double room = std::fabs(ticks[i].label_centre - ticks[i - stride].label_centre);
            const double half_widths =
                (label_width(ticks[i].label) + label_width(ticks[i - stride].label)) / 2.0;
            if (room < half_widths + TICK_CHARACTER_WIDTH) return false;
        }
        return true;
    };
    std::size_t stride = 1;
    while (stride < ticks.size() && !apart(stride))
        ++stride;
    std::vector<Tick> kept;
    for (std::size_t i = 0; i < ticks.size(); i += stride)
        kept.push_back(std::move(ticks[i]));
    return kept;
}

}  // namespace

std::string coord(double x) {
    return pyfmt::format_fixed(x, 1);
}

double axis_position(const ChartAxis& axis, double v) {
    double lo = axis.lo;
    double hi = axis.hi;
    if (axis.log) {
        v = std::log10(v);
        lo = std::log10(lo);
        hi = std::log10(hi);
    }
    if (!std::isfinite(hi - lo) && std::isfinite(lo) && std::isfinite(hi))
        return axis.pixel_from +
               (v / 2.0 - lo / 2.0) / (hi / 2.0 - lo / 2.0) * (axis.pixel_to - axis.pixel_from);
    return axis.pixel_from + (v - lo) / (hi - lo) * (axis.pixel_to - axis.pixel_from);
}

std::vector<double> axis_ticks(const ChartAxis& axis) {
    return axis.log ? log_ticks(axis.lo, axis.hi) : linear_ticks(axis.lo, axis.hi);
}

unsigned tick_digits(const std::vector<double>& ticks, bool log) {
    // Labels that differ can still read another scale: 1000.5, 1001 and
    // 1001.5 written "1000", "1001", "1002" make the axis twice as steep. A
    // label is read back as a number and must land within 1 % of the
    // narrowest step of its tick, measured as the axis draws it.
    const auto scale = [log](double v) { return log ? std::log10(v) : v; };
    double step = INFINITY;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        step = std::min(step, std::fabs(scale(ticks[i]) - scale(ticks[i - 1])));
    const auto readable = [&](unsigned digits) {
        std::vector<std::string> labels;
        for (double t : ticks) {
            labels.push_back(pyfmt::format_sig(t, digits));
            const auto read = num::parse_float_text(labels.back());
            if (std::isfinite(step) &&
                !(read && std::fabs(scale(*read) - scale(t)) <= READ_BACK_SHARE * step))
                return false;
        }
        std::sort(labels.begin(), labels.end());
        return std::adjacent_find(labels.begin(), labels.end()) == labels.end();
    };
    unsigned digits = TICK_DIGITS;
    while (digits < MAX_TICK_DIGITS && !readable(digits))
        ++digits;
    return digits;
}

double plot_left(const std::optional<ChartAxis>& y_axis) {
    if (!y_axis) return PLOT_LEFT;
    double widest = 0.0;
    for (const Tick& tick : drawn_ticks(*y_axis, false))
        widest = std::max(widest, label_width(tick.label));
    return std::max(PLOT_LEFT, Y_TICK_LABEL_START + widest + Y_TICK_LABEL_GAP);
}

std::string plot_rect(double left, std::string_view class_name) {
    const std::string cls = class_name.empty() ? "" : "class=\"" + std::string(class_name) + "\" ";
    if (left == PLOT_LEFT)
        return "<rect " + cls + "x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>";
    return "<rect " + cls + "x=\"" + coord(left) + "\" y=\"44\" width=\"" +
           coord(PLOT_RIGHT - left) + "\" height=\"234\"/>";
}

unsigned axis_digits(const ChartAxis& axis) {
    return tick_digits(axis_ticks(axis), axis.log);
}

void axes_frame(std::string& body, const std::optional<ChartAxis>& x_axis,
                const std::optional<ChartAxis>& y_axis, std::string_view x_title,
                std::string_view y_title, std::string_view label) {
    if (x_axis) {
        for (const Tick& tick : drawn_ticks(*x_axis, true)) {
            const std::string x = coord(tick.position);
            body += "<line class=\"kop-g\" x1=\"" + x + "\" y1=\"44\" x2=\"" + x +
                    "\" y2=\"278\"/><text class=\"kop-t\" x=\"" + coord(tick.label_centre) +
                    "\" y=\"298\" text-anchor=\"middle\">" + tick.label + "</text>";
        }
    }
    const double left = x_axis ? x_axis->pixel_from : plot_left(y_axis);
    if (y_axis) {
        const std::string x1 = left == PLOT_LEFT ? "96" : coord(left);
        for (const Tick& tick : drawn_ticks(*y_axis, false)) {
            const double y = tick.position;
            // A label wider than the margin of a plot that stays at 96 ends
            // further right, starting at 0.
            const double width = label_width(tick.label);
            const std::string end = left != PLOT_LEFT ? coord(left - Y_TICK_LABEL_GAP)
                                    : width > 90.0    ? coord(width)
                                                      : "90";
            body += "<line class=\"kop-g\" x1=\"" + x1 + "\" y1=\"" + coord(y) +
                    "\" x2=\"504\" y2=\"" + coord(y) + "\"/><text class=\"kop-t\" x=\"" + end +
                    "\" y=\"" + coord(y + 5.0) + "\" text-anchor=\"end\">" + tick.label + "</text>";
        }
    }
    body += plot_rect(left, "kop-f");
    if (!x_title.empty())
        body += "<text class=\"kop-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">" +
                xml_escape(fitted_title(x_title, X_TITLE_WIDTH)) + "</text>";
    if (!y_title.empty())
        body +=
            "<text class=\"kop-l\" transform=\"translate(16,161.0) rotate(-90)\" "
            "text-anchor=\"middle\">" +
            xml_escape(fitted_title(y_title, Y_TITLE_WIDTH)) + "</text>";
    top_label(body, label);
}

namespace {

double legend_advance(const std::string& label) {
    return LEGEND_TEXT_START + text_width(label, TextFace::sans, LEGEND_SIZE) + LEGEND_GAP;
}

// The last four named entries, right to left.
std::vector<const LegendEntry*> shown_entries(const std::vector<LegendEntry>& entries) {
    std::vector<const LegendEntry*> shown;
    for (auto entry = entries.rbegin(); entry != entries.rend() && shown.size() < 4; ++entry)
        if (!entry->name.empty()) shown.push_back(&*entry);
    return shown;
}

}  // namespace

std::optional<std::vector<std::string>> legend_labels(const std::vector<LegendEntry>& entries) {
    const std::vector<const LegendEntry*> shown = shown_entries(entries);
    std::vector<std::string> labels;
    for (const LegendEntry* entry : shown)
        labels.push_back(entry->name);
    for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b)
            if (labels[a] == labels[b]) return std::nullopt;
    // A cut name reads like every name that begins as it does: a cut is
    // taken only where its head begins no other entry's whole name.
    const auto tells_apart = [&](std::size_t k, const std::string& cut) {
        const std::string_view head = std::string_view(cut).substr(0, cut.size() - 3);
        for (std::size_t other = 0; other < shown.size(); ++other)
            if (other != k && shown[other]->name.starts_with(head)) return false;
        return true;
    };
    const auto total = [&] {
        double sum = 0.0;
        for (const std::string& label : labels)
            sum += legend_advance(label);
        return sum;
    };
    const auto width = [](const std::string& label) {
        return text_width(label, TextFace::sans, LEGEND_SIZE);
    };
    const double room = PLOT_RIGHT - PLOT_LEFT;
    std::vector<bool> settled(labels.size(), false);  // no shorter cut tells it apart
    while (total() > room) {
        // The widest name that can still be cut is cut between words: at
        // once by the whole excess where that keeps it apart, else by a word.
        std::optional<std::size_t> widest;
        for (std::size_t k = 0; k < labels.size(); ++k)
            if (!settled[k] && (!widest || width(labels[k]) > width(labels[*widest]))) widest = k;
        if (!widest) return std::nullopt;
        const std::size_t k = *widest;
        const double now = width(labels[k]);
        std::optional<std::string> cut;
        for (const double wanted : {now - std::max(total() - room, 1.0), now - 1.0}) {
            auto candidate = fit_between_words(shown[k]->name, TextFace::sans, LEGEND_SIZE, wanted);
            if (candidate && width(*candidate) < now && tells_apart(k, *candidate)) {
                cut = std::move(candidate);
                break;
            }
        }
        if (!cut) {
            settled[k] = true;
            continue;
        }
        labels[k] = std::move(*cut);
    }
    return labels;
}

bool chart_legend(std::string& body, const std::vector<LegendEntry>& entries) {
    const std::optional<std::vector<std::string>> labels = legend_labels(entries);
    if (!labels) return false;
    const std::vector<const LegendEntry*> shown = shown_entries(entries);
    double x = PLOT_RIGHT;
    for (std::size_t k = 0; k < labels->size(); ++k) {
        x -= legend_advance((*labels)[k]);
        body += "<rect class=\"" + shown[k]->class_name + "\" x=\"" + coord(x) +
                "\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"kop-lt\" x=\"" +
                coord(x + LEGEND_TEXT_START) + "\" y=\"37\">" + xml_escape((*labels)[k]) + "</text>";
    }
    return true;
}

std::string colour_name(std::string_view class_name) {
    if (class_name.ends_with('2')) return "green";
    if (class_name.ends_with('3')) return "violet";
    if (class_name.ends_with('4')) return "grey";
    return "red";
}

std::string colours_sentence(const std::vector<LegendEntry>& entries) {
    std::string sentence;
    for (const LegendEntry& entry : entries)
        if (!entry.name.empty())
            sentence += (sentence.empty() ? " Colours: " : ", ") + colour_name(entry.class_name) +
                        " for " + entry.name;
    return sentence.empty() ? sentence : sentence + ".";
}

void top_label(std::string& body, std::string_view text) {
    if (text.empty()) return;
    body += "<text class=\"kop-mt\" x=\"96\" y=\"20\">" + xml_escape(text) + "</text>";
}

}  // namespace ko::figures
