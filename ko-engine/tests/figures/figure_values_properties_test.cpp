// Properties of the texts a figure writes its values with, over seeded
// generators: plane points labelled by values (5 to 40 values spread,
// clustered, on a line, at one place, alike to their 4th to 11th digit, of
// mixed magnitude), two-series bars and answer bars of outputs equal to their
// 4th to 10th digit. A label belongs to its point (nearer it than any point
// of another value, else joined to it by a leader); one value reads one text,
// a rounded one marked and agreeing with the longer; no rounded key shows
// fewer digits than the label above gives that value; every value left off
// the drawing is in the caption; two different values never read as one text.
// List plots of values alike to their 4th to 11th digit under a headline equal
// to one entry: the label above writes the headline and the lists' entries as
// the bars and the caption do, and a label that leaves outputs out, a
// headline alone or several pairs, ends with "...".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <regex>
#include <set>

#include "figure_reader.h"
#include "figure_test_support.h"
#include "figures/answer_charts.h"
#include "figures/build_figures.h"
#include "figures/list_plot.h"
#include "figures/plane_figure.h"
#include "figures/point_labels.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using namespace testing;

constexpr double DRAWN_ROUNDING = 0.15;  // coordinates are written to 0.1 px

std::string number_json(double v) {
    return pyfmt::format_sig(v, 17);
}

// A value as an answer holds it: 12 significant digits.
double answer_value(double v) {
    return answer_reading(v);
}

enum class Spread { spread, clustered, line, coincident, alike, mixed };
constexpr Spread SPREADS[] = {Spread::spread,     Spread::clustered, Spread::line,
                              Spread::coincident, Spread::alike,     Spread::mixed};

struct PlaneCase {
    std::string points;
    std::vector<double> values;
};

PlaneCase plane_case(std::mt19937_64& rng, Spread spread) {
    std::uniform_int_distribution<int> count(5, 40);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = count(rng);
    PlaneCase made;
    std::vector<std::pair<double, double>> places;
    const int clusters = 2 + static_cast<int>(unit(rng) * 2);
    for (int c = 0; c < clusters; ++c) places.emplace_back(unit(rng) * 100.0, unit(rng) * 100.0);
    const int alike_digit = 4 + static_cast<int>(unit(rng) * 8);  // 4th to 11th
    // Now and then only a few values, so that colours and a legend key them.
    const int distinct = unit(rng) < 0.25 ? 3 : n;
    for (int i = 0; i < n; ++i) {
        double x = 0.0, y = 0.0;
        switch (spread) {
            case Spread::clustered: {
                const auto& [cx, cy] = places[static_cast<std::size_t>(i % clusters)];
                x = cx + (unit(rng) - 0.5) * 3.0;
                y = cy + (unit(rng) - 0.5) * 3.0;
                break;
            }
            case Spread::line:
                x = i;
                y = 2.0 * i + 1.0;
                break;
            case Spread::coincident: {
                const auto& [cx, cy] = places[static_cast<std::size_t>(i % clusters)];
                x = cx;
                y = cy;
                break;
            }
            default:
                x = unit(rng) * 100.0;
                y = unit(rng) * 100.0;
        }
        made.points += (i ? "; " : "") + pyfmt::format_sig(x, 6) + " " + pyfmt::format_sig(y, 6);
        const int k = i % distinct;
        double v = 0.0;
        if (spread == Spread::alike)
            v = 50.0 * (1.0 + (k + 1) * std::pow(10.0, -alike_digit));
        else if (spread == Spread::mixed)
            v = std::pow(10.0, -6.0 + unit(rng) * 15.0) * (1.0 + k);
        else
            v = 10.0 + k * 17.0 + std::round(unit(rng) * 10000.0) / 10000.0;
        made.values.push_back(answer_value(v));
    }
    return made;
}

FigureContext plane_context(const PlaneCase& made) {
    pack::EnginePack model =
        scripted_pack({input_spec("pts", "matrix", "points")}, {}, "best");
    engine::ComputeResult answer = engine::new_compute_result("SOLVED", "");
    std::string list = "[";
    for (std::size_t i = 0; i < made.values.size(); ++i) list += (i ? ", " : "") + number_json(made.values[i]);
    const double best = *std::max_element(made.values.begin(), made.values.end());
    answer.values.push_back({"best", parse_json(number_json(best)), ""});
    answer.values.push_back({"score", parse_json(list + "]"), ""});
    return figure_context(model, "ie_shape", answer, {given("pts", made.points)}, std::nullopt);
}

// The texts the figure keys values with: the labels' parts, the legend's
// entries and the caption's lists.
struct Keys {
    std::vector<std::string> texts;
    std::vector<std::pair<std::size_t, std::string>> caption_rows;  // (row from 1, text)
    std::vector<std::string> caption_list;                          // every value in row order
};

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

Keys keys_of(const FigureDraft& draft) {
    Keys keys;
    for (const ReadLabel& label : plane_labels(draft.body))
        for (const std::string& part : split(label.text, ", ")) keys.texts.push_back(part);
    static const std::regex legend(R"re(<rect class="kop-d[234]?" x="[^"]*" y="28" width="12" height="10"/><text class="kop-lt" x="[^"]*" y="37">([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(draft.body.begin(), draft.body.end(), legend); it != std::sregex_iterator(); ++it) {
        std::string text = plain_text((*it)[1]);
        if (text.starts_with("score ")) text = text.substr(6);
        keys.texts.push_back(text);
    }
    static const std::regex colours(R"re( Colours: (.*?)\.(?: [A-Z]|$))re");
    std::smatch m;
    if (std::regex_search(draft.caption, m, colours))
        for (const std::string& item : split(m[1], ", "))
            keys.texts.push_back(item.substr(item.find(" for ") + 5));
    static const std::regex but(R"re( but these, in row order: (.*?)\.(?: [A-Z]|$))re");
    if (std::regex_search(draft.caption, m, but))
        for (const std::string& item : split(m[1], ", row ")) {
            const std::string row = item.starts_with("row ") ? item.substr(4) : item;
            const std::size_t equals = row.find(" = ");
            keys.caption_rows.emplace_back(std::stoul(row.substr(0, equals)), row.substr(equals + 3));
            keys.texts.push_back(row.substr(equals + 3));
        }
    static const std::regex listed(R"re( The points' score in row order: (.*?)\.(?: [A-Z]|$))re");
    if (std::regex_search(draft.caption, m, listed)) {
        keys.caption_list = split(m[1], ", ");
        keys.texts.insert(keys.texts.end(), keys.caption_list.begin(), keys.caption_list.end());
    }
    return keys;
}

// Each label beside a point is nearer a point of its own values than any
// point of another value by 2 px; a label farther out is joined to one by a
// leader that crosses no other leader or label.
std::vector<std::string> ownership_problems(const FigureDraft& draft, const std::vector<double>& values) {
    std::vector<std::string> problems;
    const std::vector<ReadPoint> points = plane_points(draft.body);
    const std::vector<ReadLabel> labels = plane_labels(draft.body);
    for (const ReadLabel& label : labels) {
        const std::vector<std::string> parts = split(label.text, ", ");
        double own = std::numeric_limits<double>::infinity();
        double other = std::numeric_limits<double>::infinity();
        double own_start = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const bool mine = std::any_of(parts.begin(), parts.end(),
                                          [&](const std::string& part) { return names_value(part, values[i]); });
            const double d = distance_to_box(points[i].x, points[i].y, label.box);
            (mine ? own : other) = std::min(mine ? own : other, d);
            if (mine && label.led)
                own_start = std::min(own_start, std::hypot(label.leader.x1 - points[i].x, label.leader.y1 - points[i].y));
        }
        if (label.led) {
            if (own_start > 8.0 + DRAWN_ROUNDING)
                problems.push_back("leader of '" + label.text + "' starts at no point of its values");
            if (distance_to_box(label.leader.x2, label.leader.y2, label.box) > 2.5)
                problems.push_back("leader of '" + label.text + "' ends away from it");
            for (const ReadLabel& another : labels)
                if (&another != &label && another.led &&
                    within_gap({std::min(label.leader.x1, label.leader.x2), std::min(label.leader.y1, label.leader.y2),
                                std::max(label.leader.x1, label.leader.x2), std::max(label.leader.y1, label.leader.y2)},
                               another.box, 0.0) &&
                    distance_to_box(label.leader.x1, label.leader.y1, another.box) < 0.5)
                    problems.push_back("leader of '" + label.text + "' runs into '" + another.text + "'");
        } else if (own + OWN_POINT_MARGIN > other + DRAWN_ROUNDING) {
            problems.push_back("label '" + label.text + "' " + std::to_string(own) + " px from its point, " +
                               std::to_string(other) + " px from another value's");
        }
    }
    return problems;
}

// Every point's value is beside it or in the caption.
std::vector<std::string> lost_value_problems(const FigureDraft& draft, const std::vector<double>& values) {
    std::vector<std::string> problems;
    if (draft.caption.find(", coloured by score.") != std::string::npos) return problems;
    const std::vector<ReadPoint> points = plane_points(draft.body);
    const std::vector<ReadLabel> labels = plane_labels(draft.body);
    const Keys keys = keys_of(draft);
    for (std::size_t i = 0; i < points.size(); ++i) {
        bool drawn = false;
        for (const ReadLabel& label : labels) {
            const std::vector<std::string> parts = split(label.text, ", ");
            if (std::none_of(parts.begin(), parts.end(), [&](const std::string& p) { return names_value(p, values[i]); }))
                continue;
            if (label.led) {
                drawn = drawn || std::hypot(label.leader.x1 - points[i].x, label.leader.y1 - points[i].y) <=
                                     8.0 + ONE_PLACE + DRAWN_ROUNDING;
                continue;
            }
            double own = std::numeric_limits<double>::infinity();
            for (std::size_t j = 0; j < points.size(); ++j)
                if (std::any_of(parts.begin(), parts.end(), [&](const std::string& p) { return names_value(p, values[j]); }))
                    own = std::min(own, distance_to_box(points[j].x, points[j].y, label.box));
            // Points at one place share a label: each lies within twice that of the nearest.
            drawn = drawn || distance_to_box(points[i].x, points[i].y, label.box) <= own + 2 * ONE_PLACE + DRAWN_ROUNDING;
        }
        const bool listed = (keys.caption_list.size() == points.size() && names_value(keys.caption_list[i], values[i])) ||
                            std::any_of(keys.caption_rows.begin(), keys.caption_rows.end(), [&](const auto& row) {
                                return row.first == i + 1 && names_value(row.second, values[i]);
                            });
        if (!drawn && !listed) problems.push_back("the value of row " + std::to_string(i + 1) + " is nowhere");
    }
    return problems;
}

// The best value, written above the plot and as a key, reads one text (or
// the shorter marked and agreeing), a rounded key never shorter; no key text
// names two different values.
std::vector<std::string> one_text_problems(const FigureDraft& draft, const std::vector<double>& values) {
    std::vector<std::string> problems;
    const double best = *std::max_element(values.begin(), values.end());
    std::string top;
    for (const auto& [name, text] : top_label_values(draft.body))
        if (name == "best") top = text;
    const Keys keys = keys_of(draft);
    for (const std::string& key : keys.texts) {
        std::set<double> named;
        for (double v : values)
            if (names_value(key, v)) named.insert(v);
        if (named.size() > 1) problems.push_back("'" + key + "' reads as " + std::to_string(named.size()) + " values");
        if (top.empty() || !named.contains(best)) continue;
        const bool key_rounded = key.starts_with(ROUNDED_MARK);
        const bool top_rounded = top.starts_with(ROUNDED_MARK);
        if (!key_rounded && !top_rounded && key != top)
            problems.push_back("best written '" + top + "' above and '" + key + "' as a key");
        if (key_rounded != top_rounded || key_rounded) {
            const std::string& shorter = text_digits(key) < text_digits(top) ? key : top;
            if (text_digits(key) != text_digits(top) && !shorter.starts_with(ROUNDED_MARK))
                problems.push_back("'" + shorter + "' of '" + top + "' and '" + key + "' is not marked rounded");
            if (!agree(key, top)) problems.push_back("'" + top + "' and '" + key + "' disagree");
        }
        if (key_rounded && text_digits(key) < text_digits(top))
            problems.push_back("rounded key '" + key + "' shorter than '" + top + "' above");
    }
    return problems;
}

TEST(FigureValueProperties, PlaneLabelsBelongToTheirPointsAndOneValueReadsOneText) {
    std::mt19937_64 rng(20261214);
    std::size_t figures = 0;
    for (int round = 0; round < 40; ++round)
        for (Spread spread : SPREADS) {
            const PlaneCase made = plane_case(rng, spread);
            const auto draft = plane_figure(plane_context(made));
            ASSERT_TRUE(draft) << made.points;
            ++figures;
            SCOPED_TRACE(made.points + " | " + draft->caption);
            for (const auto& problems : {ownership_problems(*draft, made.values),
                                         lost_value_problems(*draft, made.values),
                                         one_text_problems(*draft, made.values)})
                for (const std::string& problem : problems) ADD_FAILURE() << problem;
        }
    EXPECT_EQ(figures, 240u);
}

// Outputs equal to their 4th to 10th digit, side by side: each bar, the
// caption and the label above write one text per output, no two alike.
TEST(FigureValueProperties, AnswerBarsTellNearEqualOutputsApart) {
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 60; ++round) {
        const int digit = 4 + round % 7;
        const int count = 2 + round % 4;
        const double base = std::pow(10.0, -3.0 + unit(rng) * 9.0);
        std::vector<AnswerRow> rows;
        std::vector<double> values;
        for (int k = 0; k < count; ++k) {
            const double v = answer_value(base * (1.0 + (1 + k * (1 + static_cast<int>(unit(rng) * 3))) *
                                                            std::pow(10.0, -digit)));
            values.push_back(v);
            rows.push_back(row("o" + std::to_string(k), number_json(v)));
        }
        FigureContext context = answer_context(rows, "");
        context.primary_output = "o0";
        context.answer_label = "o0 = " + pyfmt::format_sig(values[0], 4);
        const auto draft = answer_values_figure(context, 2);
        ASSERT_TRUE(draft);
        SCOPED_TRACE(draft->caption);
        static const std::regex bar_text(R"re(<text class="kop-bt" x="[^"]*" y="[^"]*" text-anchor="middle">([^<]*)</text>)re");
        std::vector<std::string> bars;
        for (auto it = std::sregex_iterator(draft->body.begin(), draft->body.end(), bar_text); it != std::sregex_iterator(); ++it)
            bars.push_back((*it)[1]);
        const auto tops = top_label_values(draft->body);
        std::vector<std::string> listed;
        for (std::size_t k = 0; k < values.size(); ++k) {
            const std::string name = "o" + std::to_string(k);
            const std::size_t at = draft->caption.find(name + " (" + name + ") = ");
            ASSERT_NE(at, std::string::npos);
            std::string text = split(draft->caption.substr(at + 2 * name.size() + 6), ";").front();
            if (text.ends_with(".")) text.pop_back();
            EXPECT_TRUE(rounds_from(text, values[k])) << text;
            for (const auto& [top_name, top_text] : tops) {
                if (top_name == name) {
                    EXPECT_EQ(top_text, text) << "above the plot";
                }
            }
            listed.push_back(text);
        }
        for (std::size_t k = 0; k < values.size(); ++k)
            for (std::size_t j = 0; j < k; ++j)
                if (values[j] != values[k]) {
                    EXPECT_NE(listed[j], listed[k]) << "two outputs read as one text";
                }
        for (const std::string& bar : bars)
            EXPECT_NE(std::find(listed.begin(), listed.end(), bar), listed.end()) << "bar " << bar << " not as listed";
    }
}

// Two series of bars whose value labels cannot all stand: every value left
// off its bar is in the caption, series by series.
TEST(FigureValueProperties, TwoSeriesBarsLoseNoValue) {
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 60; ++round) {
        const int n = 3 + round % 4;
        std::vector<double> first;
        std::vector<double> second;
        for (int k = 0; k < n; ++k) {
            const double scale = std::pow(10.0, static_cast<int>(unit(rng) * 300.0));
            first.push_back(answer_value(scale * (1.0 + unit(rng))));
            second.push_back(answer_value(scale * (1.0 + unit(rng)) * 1.0000001));
        }
        const auto list_json = [](const std::vector<double>& values) {
            std::string list = "[";
            for (std::size_t i = 0; i < values.size(); ++i) list += (i ? ", " : "") + number_json(values[i]);
            return list + "]";
        };
        FigureContext context =
            answer_context({row("unit_revenue", list_json(first)), row("unit_costs", list_json(second))}, "");
        const auto draft = list_plot_figure(context);
        ASSERT_TRUE(draft);
        SCOPED_TRACE(draft->caption);
        static const std::regex bar(R"re(<rect class="kop-b([2]?)" x="([^"]*)" y="[^"]*" width="([^"]*)" height="[^"]*"/>)re");
        static const std::regex value(R"re(<text class="kop-bt" x="([^"]*)" y="[^"]*" text-anchor="middle">([^<]*)</text>)re");
        std::vector<std::pair<double, std::string>> written;
        for (auto it = std::sregex_iterator(draft->body.begin(), draft->body.end(), value); it != std::sregex_iterator(); ++it)
            written.emplace_back(std::stod((*it)[1]), (*it)[2]);
        std::size_t index[2] = {0, 0};
        for (auto it = std::sregex_iterator(draft->body.begin(), draft->body.end(), bar); it != std::sregex_iterator(); ++it) {
            if ((*it)[3] == "12") continue;  // a legend swatch
            const std::size_t series = (*it)[1] == "2" ? 1 : 0;
            const std::size_t k = index[series]++;
            const double centre = std::stod((*it)[2]) + (std::stod((*it)[3]) + 1.0) / 2.0;
            const double v = series ? second[k] : first[k];
            const bool on_bar = std::any_of(written.begin(), written.end(), [&](const auto& w) {
                return std::fabs(w.first - centre) < 0.2 && rounds_from(w.second, v);
            });
            const std::string name = series ? "unit_costs" : "unit_revenue";
            bool in_caption = series == 0 && k < 8;  // the caption lists the first series' leading values
            std::smatch m;
            const std::regex told(name + R"re(: (.*?)(?:; |\.(?: [A-Z]|$)))re");
            if (std::regex_search(draft->caption, m, told))
                for (const std::string& item : split(m[1], ", "))
                    in_caption = in_caption || (item.starts_with("entry " + std::to_string(k + 1) + " = ") &&
                                                rounds_from(item.substr(item.find(" = ") + 3), v));
            EXPECT_TRUE(on_bar || in_caption) << name << " entry " << k + 1 << " = " << v << " is lost";
        }
    }
}

std::string list_json(const std::vector<double>& values) {
    std::string list = "[";
    for (std::size_t i = 0; i < values.size(); ++i) list += (i ? ", " : "") + number_json(values[i]);
    return list + "]";
}

std::string bare(const std::string& text) {
    return text.starts_with(ROUNDED_MARK) ? text.substr(std::string_view(ROUNDED_MARK).size()) : text;
}

// (value, text) of every number the label above writes: whole outputs and
// the entries of lists, each looked up in the answer by the output's name.
std::vector<std::pair<double, std::string>> label_numbers(
    const std::string& label, const std::vector<std::pair<std::string, std::vector<double>>>& outputs) {
    std::vector<std::pair<double, std::string>> written;
    for (const std::string& pair : split(label, ";  ")) {
        std::size_t at = pair.find(" = ");
        std::string rest = at == std::string::npos ? "" : pair.substr(at + 3);
        if (at == std::string::npos && (at = pair.find(" \u2248 ")) != std::string::npos)
            rest = ROUNDED_MARK + pair.substr(at + 5);
        if (at == std::string::npos) continue;
        // A name too long for the label is cut between words, "..." after it.
        const std::string name = pair.substr(0, at);
        const auto output = std::find_if(outputs.begin(), outputs.end(), [&](const auto& o) {
            return o.first == name || (name.ends_with("...") && o.first.starts_with(name.substr(0, name.size() - 3)));
        });
        if (output == outputs.end()) continue;
        if (!rest.starts_with("[")) {
            written.emplace_back(output->second.front(), rest);
            continue;
        }
        const std::vector<std::string> entries = split(rest.substr(1, rest.find(']') - 1), ", ");
        for (std::size_t i = 0; i < entries.size() && i < output->second.size(); ++i)
            if (entries[i] != "...") written.emplace_back(output->second[i], entries[i]);
    }
    return written;
}

// Lists alike to their 4th to 11th digit, now and then a related second list
// beside them, under a headline that is one of the first list's entries.
TEST(FigureValueProperties, ListPlotsAndTheLabelAboveWriteOneTextPerValue) {
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    static const std::regex top(R"re(<text class="kop-mt" x="96" y="20">([^<]*)</text>)re");
    static const std::regex entries(R"re(\(\d+ entries(?:, [^:]*)?: ([^)]*)\))re");
    std::size_t alone = 0;
    std::size_t several = 0;  // labels of several pairs that leave outputs out
    for (int round = 0; round < 80; ++round) {
        const int digit = 4 + round % 8;
        const std::size_t n = 2 + static_cast<std::size_t>(round % 7);
        const double base = std::pow(10.0, -3.0 + unit(rng) * 9.0) * (round % 5 == 4 ? -1.0 : 1.0);
        const auto alike_list = [&] {
            std::vector<double> values;
            for (std::size_t k = 0; k < n; ++k)
                values.push_back(answer_value(base * (1.0 + (1 + static_cast<int>(unit(rng) * 5)) * std::pow(10.0, -digit))));
            return values;
        };
        const std::vector<double> forecasts = alike_list();
        const std::string headline = round % 2 ? "forecast_for_the_next_period" : "forecast";
        std::vector<std::pair<std::string, std::vector<double>>> outputs{
            {headline, {forecasts[static_cast<std::size_t>(unit(rng) * static_cast<double>(n))]}},
            {"forecasts", forecasts}};
        if (round % 3 == 0) outputs.push_back({"forecast_errors", alike_list()});
        outputs.push_back({"periods", {static_cast<double>(n)}});

        pack::EnginePack model = scripted_pack({}, {}, headline);
        engine::ComputeResult answer = engine::new_compute_result("SOLVED", "");
        for (const auto& [name, values] : outputs)
            answer.values.push_back({name, parse_json(name == headline || name == "periods" ? number_json(values.front())
                                                                                           : list_json(values)),
                                     ""});
        const FigureContext context = figure_context(model, "ie_shape", answer, {}, std::nullopt);
        const auto draft = list_plot_figure(context);
        ASSERT_TRUE(draft);
        SCOPED_TRACE(draft->caption);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(draft->body, m, top));
        const std::string label = plain_text(m[1]);
        SCOPED_TRACE(label);
        ASSERT_TRUE(std::regex_search(draft->caption, m, entries));
        const std::vector<std::string> listed = split(m[1], ", ");
        ASSERT_EQ(listed.size(), n);

        const std::vector<std::pair<double, std::string>> written = label_numbers(label, outputs);
        EXPECT_FALSE(written.empty());
        for (const auto& [value, text] : written) {
            for (std::size_t k = 0; k < n; ++k) {
                if (forecasts[k] != value) {
                    EXPECT_NE(bare(text), bare(listed[k])) << "'" << text << "' above names another value";
                } else if (text != listed[k]) {
                    const std::string& shorter = text_digits(bare(text)) < text_digits(bare(listed[k])) ? text : listed[k];
                    EXPECT_TRUE(shorter.starts_with(ROUNDED_MARK) && agree(bare(text), bare(listed[k])))
                        << "'" << text << "' above and '" << listed[k] << "' in the caption";
                }
            }
            for (const auto& [other, other_text] : written)
                if (other != value) EXPECT_NE(bare(text), bare(other_text)) << "two values above read alike";
        }
        // Every answer here has more than one output; a label that names
        // fewer, one or several, ends with "...".
        const std::vector<std::string> pairs = split(label, ";  ");
        const auto named = static_cast<std::size_t>(std::count_if(
            pairs.begin(), pairs.end(), [](const std::string& p) { return p != "..."; }));
        alone += named == 1;
        several += named > 1 && named < outputs.size();
        if (named < outputs.size())
            EXPECT_TRUE(label.ends_with("...")) << "outputs left out with no \"...\"";
    }
    EXPECT_GT(alone, 0u);
    EXPECT_GT(several, 0u);
}

}  // namespace
}  // namespace ko::figures
