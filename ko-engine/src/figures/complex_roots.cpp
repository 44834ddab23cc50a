/*
 * Draws the answer's complex outputs as labelled markers in the complex plane and, given a sweep
 * axis, the path each one follows as that input varies. The chosen output names fix an index that
 * the roots of a re-run, the paths and the line classes share. Re-runs are sorted by swept value
 * and then split into one path per name. Paths, markers, the origin and the optional unit circle
 * together set the plane's range, so they are gathered before anything is placed.
 */
#include "figures/complex_roots.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "figures/answer_readers.h"
#include "figures/chart_axes.h"
#include "figures/figure_labels.h"
#include "figures/line_chart.h"
#include "figures/plane_figure.h"
#include "figures/sweep_values.h"
#include "figures/value_texts.h"
#include "pyfmt/format_sig.h"

namespace ko::figures {

namespace {

using Root = std::optional<std::pair<double, double>>;

// Equals the number of line classes below, so no two roots share a class.
constexpr std::size_t MAX_ROOTS = 4;
constexpr std::uint64_t MIN_SHARE = 9;
constexpr double SHARE = 0.3;
constexpr std::size_t MAX_VALUES = 31;
constexpr const char* LINE_CLASSES[] = {"kop-c", "kop-c2", "kop-c3", "kop-c4"};

// Tests only that both keys are present. Whether the parts can be read is left to read_complex, so
// a listed name may still get no marker.
bool is_complex_output(const json::Value& value) {
    const json::Object* object = value.as_object();
    return object && object->find("re") && object->find("im");
}

Root root_named(const std::vector<AnswerRow>& rows, const std::string& name) {
    for (const AnswerRow& row : rows)
        if (row.name == name) return read_complex(row.value);
    return std::nullopt;
}

struct RootPoints {
    double x = 0.0;
    // roots[j] belongs to names[j]; an unreadable root stays as an empty entry to keep that match.
    std::vector<Root> roots;  // one per complex output
};

}  // namespace

std::optional<FigureDraft> complex_roots_figure(FigureRunner& runner, const pack::EnginePack& model,
                                                std::string_view key, const FigureContext& context,
                                                const std::vector<SweepAxis>& axes) {
    std::vector<std::string> names;
    for (const AnswerRow& row : context.rows)
        if (names.size() < MAX_ROOTS && is_complex_output(row.value)) names.push_back(row.name);
    if (names.empty()) return std::nullopt;

    std::vector<std::pair<std::string, std::pair<double, double>>> markers;
    for (const std::string& name : names)
        if (auto root = root_named(context.rows, name)) markers.emplace_back(name, *root);
    // The search is case-sensitive and matches inside words; a single matching row is enough to
    // draw the unit circle.
    const bool circle = std::any_of(context.rows.begin(), context.rows.end(), [](const AnswerRow& row) {
        return row.meaning.find("radius") != std::string::npos || row.name == "radius";
    });

    // The sweep spends its runs whether or not this figure is kept.
    std::vector<RootPoints> sets;
    const SweepAxis* a = axes.empty() ? nullptr : &axes.front();
    if (a) {
        const std::uint64_t left = runner.runs_left();
        // Takes 30 % of the runs left, but at least 9, or all of them when fewer than 9 remain:
        // 100 left gives 30, 20 gives 9, 5 gives 5. The next line then holds the count between 2
        // and 31, so 200 left gives 31.
        const std::uint64_t m = std::max(std::min(left, MIN_SHARE), saturating_u64(SHARE * static_cast<double>(left)));
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(m, 2), MAX_VALUES));
        const std::vector<double> values = sweep_values(*a, n);
        for (std::size_t i : bisection_order(values.size())) {
            // Stopping here keeps the points already computed, while a failed run below only
            // leaves out its own point.
            if (!runner.admits_run()) break;
            const auto answer = runner.rerun_with(with_varied_input(context.given_inputs, *a, values[i]));
            if (!answer) continue;
            const std::vector<AnswerRow> rows = collect_input_rows(model, key, *answer);
            RootPoints set{values[i], {}};
            for (const std::string& name : names) set.roots.push_back(root_named(rows, name));
            sets.push_back(std::move(set));
        }
        // The runs follow bisection_order rather than rising x, and path_data gets the points in
        // stored order, so without this sort the lines would jump back and forth.
        std::stable_sort(sets.begin(), sets.end(), [](const RootPoints& p, const RootPoints& q) { return p.x < q.x; });
    }

    std::vector<std::vector<std::optional<std::pair<double, double>>>> paths(names.size());
    // Starting from 0 puts the origin among the points that set the range, and keeps both lists
    // from being empty.
    std::vector<double> xs{0.0};
    std::vector<double> ys{0.0};
    for (const RootPoints& set : sets)
        for (std::size_t j = 0; j < names.size(); ++j) {
            if (!set.roots[j]) continue;  // its path joins the points either side
            paths[j].push_back(set.roots[j]);
            xs.push_back(set.roots[j]->first);
            ys.push_back(set.roots[j]->second);
        }
    for (const auto& [name, root] : markers) {
        xs.push_back(root.first);
        ys.push_back(root.second);
    }
    // The corners (-1, -1) and (1, 1) bring the whole unit circle into the range, even when the
    // roots lie close to the origin.
    if (circle) {
        xs.insert(xs.end(), {-1.0, 1.0});
        ys.insert(ys.end(), {-1.0, 1.0});
    }
    const std::optional<PlaneAxes> placed = plane_axes(xs, ys);
    if (!placed) return std::nullopt;
    const PlaneAxes& plane = *placed;
    auto px = [&](double x) { return axis_position(plane.x, x); };
    auto py = [&](double y) { return axis_position(plane.y, y); };

    std::string body;
    axes_frame(body, plane.x, plane.y, "Real part", "Imaginary part", context.answer_label);
    // push_figure replaces CLIPID with an id built from the figure's own number, so figures in one
    // list don't share a clip path. The definition and its reference must both keep this spelling.
    body += "<clipPath id=\"CLIPID\">" + plot_rect(plane.x.pixel_from) +
            "</clipPath><g clip-path=\"url(#CLIPID)\">";
    // The radius is measured along x alone, so the circle fits the y axis only if plane_axes gives
    // both axes the same scale.
    if (circle)
        body += "<circle class=\"kop-c4\" stroke-dasharray=\"5 4\" cx=\"" + coord(px(0.0)) + "\" cy=\"" +
                coord(py(0.0)) + "\" r=\"" + coord(std::fabs(px(1.0) - px(0.0))) + "\"/>";
    for (std::size_t j = 0; j < paths.size(); ++j) {
        const std::string d = path_data(paths[j], plane.x, plane.y);
        if (!d.empty()) body += std::string("<path class=\"") + LINE_CLASSES[j % 4] + "\" d=\"" + d + "\"/>";
    }
    // The group closes before the markers, so a disc or label at the plot's edge is not clipped.
    body += "</g>";
    std::string listed;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const auto& [name, root] = markers[i];
        const double x = px(root.first);
        const double y = py(root.second);
        // This text is escaped where it enters the body, which push_figure inserts without
        // escaping. The caption takes it raw, because push_figure escapes that itself.
        const std::string text = name + " = " + complex_text(root.first, root.second);
        // Each label sits 16 lower relative to its marker than the one before: y - 8, y + 8, y +
        // 24. Two equal roots therefore keep separate labels.
        body += "<circle class=\"kop-m\" cx=\"" + coord(x) + "\" cy=\"" + coord(y) +
                "\" r=\"6\"/><text class=\"kop-mt\" x=\"" + coord(x + 9.0) + "\" y=\"" +
                coord(y + 16.0 * static_cast<double>(i) - 8.0) + "\">" + xml_escape(text) + "</text>";
        listed += (i ? ", " : "") + text;
    }

    std::string caption = "Your inputs give " + listed + ".";
    if (a) {
        const auto [lo, hi] = sweep_range(*a);
        caption += " The lines trace each root as " + axis_name(*a) + " runs from " + pyfmt::format_sig(lo, 4) +
                   " to " + pyfmt::format_sig(hi, 4) + " (the other inputs as entered).";
    }
    if (circle) caption += " Dashed: the unit circle.";
    return FigureDraft{a ? "The roots in the complex plane as " + axis_name(*a) + " varies"
                         : "The roots in the complex plane",
                       std::move(body), std::move(caption)};
}

}  // namespace ko::figures
