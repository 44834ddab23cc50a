// One value, one text, everywhere in a figure; two values, two texts. Over
// seeded generators of values alike to their 4th to 15th digit, some shared
// exactly between series or outputs: the bars of every series, the caption's
// lists and the label above write a value with one text, and "≈" above the
// plot only where the label truly differs from what the figure shows. And the
// labels of plane points stand where they stood when every value is scaled by
// a power of ten.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>

#include "figure_reader.h"
#include "figure_test_support.h"
#include "figures/answer_charts.h"
#include "figures/answer_readers.h"
#include "figures/choice_bars.h"
#include "figures/list_plot.h"
#include "figures/plane_figure.h"
#include "figures/value_texts.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using namespace testing;

std::string number_json(double v) {
    return pyfmt::format_sig(v, 17);
}

std::string list_json(const std::vector<double>& values) {
    std::string list = "[";
    for (std::size_t i = 0; i < values.size(); ++i) list += (i ? ", " : "") + number_json(values[i]);
    return list + "]";
}

// Values alike to their `digit`-th digit, each as the answer holds it.
double alike(double base, int digit, int step) {
    return answer_reading(base * (1.0 + step * std::pow(10.0, -digit)));
}

// Every value with each text the figure writes it with.
using Written = std::map<double, std::set<std::string>>;

void expect_one_text_each(const Written& written, const std::string& where) {
    for (const auto& [value, texts] : written)
        EXPECT_EQ(texts.size(), 1u) << where << ": " << pyfmt::format_sig(value, 17) << " written as "
                                    << ::testing::PrintToString(texts);
}

// Each value of the two lists with every text the figure writes it with:
// over its bar, in the caption's list of the first, among those not written
// over their bars; and each bar's text with the values it stands for.
struct ListTexts {
    Written written;
    std::map<std::string, std::set<double>> read_as;
};

ListTexts list_texts(const FigureDraft& draft, const std::vector<double>& first, const std::vector<double>& second) {
    ListTexts found;
    Written& written = found.written;
    std::map<std::string, std::set<double>>& read_as = found.read_as;
    static const std::regex bar(R"re(<rect class="kop-b([2]?)" x="([^"]*)" y="[^"]*" width="([^"]*)" height="[^"]*"/>)re");
    static const std::regex value(R"re(<text class="kop-bt" x="([^"]*)" y="[^"]*" text-anchor="middle">([^<]*)</text>)re");
    std::vector<std::pair<double, std::string>> labels;
    for (auto it = std::sregex_iterator(draft.body.begin(), draft.body.end(), value); it != std::sregex_iterator(); ++it)
        labels.emplace_back(std::stod((*it)[1]), (*it)[2]);
    std::size_t index[2] = {0, 0};
    for (auto it = std::sregex_iterator(draft.body.begin(), draft.body.end(), bar); it != std::sregex_iterator(); ++it) {
        if ((*it)[3] == "12") continue;  // a legend swatch
        const std::size_t series = (*it)[1] == "2" ? 1 : 0;
        const double v = (series ? second : first)[index[series]++];
        const double centre = std::stod((*it)[2]) + (std::stod((*it)[3]) + 1.0) / 2.0;
        for (const auto& [x, text] : labels)
            if (std::fabs(x - centre) < 0.2) {
                written[v].insert(text);
                read_as[text + " in series " + std::to_string(series)].insert(v);
            }
    }
    // The caption's list of the first series and the values not written over their bars.
    const std::size_t open = draft.caption.find(", unit_revenue first: ");
    if (open == std::string::npos) {
        ADD_FAILURE() << "no list of the first series";
        return found;
    }
    std::string listed = draft.caption.substr(open + 22, draft.caption.find(')', open) - open - 22);
    if (listed.ends_with(" ...")) listed.resize(listed.size() - 4);
    std::size_t k = 0;
    for (std::size_t start = 0; start <= listed.size() && k < first.size(); ++k) {
        const std::size_t end = std::min(listed.find(", ", start), listed.size());
        written[first[k]].insert(listed.substr(start, end - start));
        start = end + 2;
    }
    static const std::regex told(R"re((unit_revenue|unit_costs): ((?:entry \d+ = [^,;.]+(?:\.\d+)?(?:e[-+]\d+)?(?:, )?)+))re");
    static const std::regex item(R"re(entry (\d+) = ([^,;]+?)(?:, |$))re");
    const std::size_t not_written = draft.caption.find(" Not written over their bars: ");
    if (not_written != std::string::npos) {
        const std::string rest = draft.caption.substr(not_written);
        for (auto it = std::sregex_iterator(rest.begin(), rest.end(), told); it != std::sregex_iterator(); ++it) {
            const std::vector<double>& values = (*it)[1] == "unit_costs" ? second : first;
            const std::string items = (*it)[2];
            for (auto j = std::sregex_iterator(items.begin(), items.end(), item); j != std::sregex_iterator(); ++j)
                written[values[std::stoul((*j)[1]) - 1]].insert((*j)[2]);
        }
    }
    return found;
}

TEST(ValueTextConsistency, ListBarsWriteAValueSharedByTwoSeriesWithOneText) {
    std::mt19937_64 rng(88101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 48; ++round) {
        const int digit = 4 + round % 12;  // 4th to 15th
        const int n = 3 + round % 4;
        const double base = std::pow(10.0, -4.0 + unit(rng) * 12.0);
        std::vector<double> first;
        std::vector<double> second;
        for (int k = 0; k < n; ++k) {
            // Falling, so that the first list is no axis for the others.
            first.push_back(alike(base, digit, n - k));
            // Some entries shared exactly, the others alike to the first series'.
            second.push_back(unit(rng) < 0.5 ? first.back() : alike(base, digit, 2 * n + k));
        }
        std::shuffle(second.begin(), second.end(), rng);
        FigureContext context =
            answer_context({row("unit_revenue", list_json(first)), row("unit_costs", list_json(second))}, "");
        const auto draft = list_plot_figure(context);
        ASSERT_TRUE(draft);
        SCOPED_TRACE(draft->caption);
        const ListTexts found = list_texts(*draft, first, second);
        const Written& written = found.written;
        const auto& read_as = found.read_as;
        expect_one_text_each(written, "digit " + std::to_string(digit));
        for (const auto& [text, values] : read_as) EXPECT_EQ(values.size(), 1u) << "'" << text << "' names two values";
    }
}

// Two lists of values at the edge of what a double holds: each value is
// over its bar or in the caption, whatever the bars leave out.
TEST(ValueTextConsistency, ListBarsNearTheLargestDoubleLoseNoValue) {
    struct Case {
        std::vector<double> first;
        std::vector<double> second;
    };
    const std::vector<Case> cases{
        {{1.5e308, 1e308, 9e307}, {1.2e308, 1e308, 1.6e308}},
        {{1.6e308, 1.59999999999e308, 1.6e308}, {1.60000000001e308, 1.6e308, 1.2e308}},
        {{-1.6e308, -1e308, -9e307}, {-1.2e308, -1.5e308, -1e308}},
        {{2.2250738585072014e-308, 4.9e-324, 1e-300}, {1e-310, 2.2250738585072014e-308, 3e-320}},
        {{1.7e308, 1.0, 2.0, 3.0}, {1.0, 1.7e308, 5e307, 1e-300}},
    };
    for (const Case& c : cases) {
        FigureContext context =
            answer_context({row("unit_revenue", list_json(c.first)), row("unit_costs", list_json(c.second))}, "");
        const auto draft = list_plot_figure(context);
        if (!draft) continue;  // no axis spans them
        SCOPED_TRACE(draft->caption);
        const ListTexts found = list_texts(*draft, c.first, c.second);
        for (const auto* values : {&c.first, &c.second})
            for (double v : *values)
                EXPECT_TRUE(found.written.contains(v)) << pyfmt::format_sig(v, 17) << " is nowhere";
        expect_one_text_each(found.written, "near the largest double");
    }
}

// Two lists of 3 to 40 entries: where there are too many bars for a label
// over each, or a label has no room, every value is still in the caption.
TEST(ValueTextConsistency, TwoListsOfManyBarsLoseNoValue) {
    std::mt19937_64 rng(88107);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 40; ++round) {
        const std::size_t n = 3 + static_cast<std::size_t>(round) % 38;
        std::vector<double> first;
        std::vector<double> second;
        for (std::size_t k = 0; k < n; ++k) {
            first.push_back(answer_reading(1000.0 * (2.0 - unit(rng)) / static_cast<double>(k + 1)));
            second.push_back(answer_reading(first.back() * (0.5 + unit(rng))));
        }
        FigureContext context =
            answer_context({row("unit_revenue", list_json(first)), row("unit_costs", list_json(second))}, "");
        const auto draft = list_plot_figure(context);
        ASSERT_TRUE(draft);
        SCOPED_TRACE(draft->caption);
        const ListTexts found = list_texts(*draft, first, second);
        for (const auto* values : {&first, &second})
            for (double v : *values)
                EXPECT_TRUE(found.written.contains(v)) << n << " entries: " << pyfmt::format_sig(v, 17) << " is nowhere";
    }
}

// Outputs side by side, some exactly equal, the others alike: an output reads
// one text over its bar, in the caption and above the plot; equal outputs
// read alike; the label above is marked rounded only where its text is not
// the value the answer prints.
TEST(ValueTextConsistency, AnswerBarsWriteEqualOutputsAlikeAndMarkOnlyWhatDiffers) {
    std::mt19937_64 rng(88102);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 60; ++round) {
        const int digit = 4 + round % 12;
        const int count = 2 + round % 6;
        const double base = std::pow(10.0, -5.0 + unit(rng) * 14.0) * (unit(rng) < 0.2 ? -1.0 : 1.0);
        std::vector<double> values;
        std::vector<AnswerRow> rows;
        for (int k = 0; k < count; ++k) {
            values.push_back(k > 0 && unit(rng) < 0.35 ? values[static_cast<std::size_t>(unit(rng) * k)]
                                                      : alike(base, digit, 1 + static_cast<int>(unit(rng) * 5)));
            rows.push_back(row("o" + std::to_string(k), number_json(values.back())));
        }
        FigureContext context = answer_context(rows, "");
        context.primary_output = "o0";
        context.answer_label = "o0 = " + label_number(values[0]);
        const auto draft = answer_values_figure(context, 2);
        ASSERT_TRUE(draft);
        SCOPED_TRACE(draft->caption);
        Written written;
        for (std::size_t k = 0; k < values.size(); ++k) {
            const std::string name = "o" + std::to_string(k);
            const std::size_t at = draft->caption.find(name + " (" + name + ") = ");
            ASSERT_NE(at, std::string::npos);
            std::string text = draft->caption.substr(at + 2 * name.size() + 6);
            text = text.substr(0, text.find(';'));
            if (text.ends_with(".")) text.pop_back();
            written[values[k]].insert(text);
            for (const auto& [top_name, top_text] : top_label_values(draft->body)) {
                if (top_name != name) continue;
                if (top_text.starts_with(ROUNDED_MARK)) {
                    EXPECT_NE(text_number(top_text), answer_reading(values[k])) << "'" << top_text << "' marked but exact";
                    EXPECT_TRUE(agree(top_text, text)) << top_text << " against " << text;
                } else {
                    written[values[k]].insert(top_text);
                }
            }
        }
        static const std::regex bar_text(R"re(<text class="kop-bt" x="[^"]*" y="[^"]*" text-anchor="middle">([^<]*)</text>)re");
        std::set<std::string> captioned;
        for (const auto& [value, texts] : written) captioned.insert(texts.begin(), texts.end());
        for (auto it = std::sregex_iterator(draft->body.begin(), draft->body.end(), bar_text); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(captioned.contains((*it)[1])) << "bar '" << (*it)[1] << "' is no text of the caption";
        expect_one_text_each(written, "digit " + std::to_string(digit));
        std::map<std::string, std::set<double>> read_as;
        for (const auto& [value, texts] : written)
            for (const std::string& text : texts) read_as[text].insert(value);
        for (const auto& [text, named] : read_as) EXPECT_EQ(named.size(), 1u) << "'" << text << "' names two outputs";
    }
}

// The keys of values: equal values alike, different ones apart, marked
// rounded exactly where the text is not the value the answer prints, and in
// plain digits where those are no wider than e-notation.
TEST(ValueTextConsistency, KeysTellValuesApartAndMarkOnlyRoundedOnes) {
    std::mt19937_64 rng(88103);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 200; ++round) {
        const int digit = 4 + round % 12;
        const double base = std::pow(10.0, -8.0 + unit(rng) * 20.0);
        std::vector<double> values;
        for (int k = 0; k < 2 + round % 9; ++k)
            values.push_back(k > 0 && unit(rng) < 0.3 ? values.front() : alike(base, digit, static_cast<int>(unit(rng) * 40)));
        const std::vector<std::string> keys = key_texts(values);
        ASSERT_EQ(keys.size(), values.size());
        for (std::size_t a = 0; a < values.size(); ++a) {
            const bool rounded = keys[a].starts_with(ROUNDED_MARK);
            EXPECT_EQ(rounded, text_number(keys[a]) != answer_reading(values[a])) << keys[a];
            const std::string plain = rounded ? keys[a].substr(ROUNDED_MARK.size()) : keys[a];
            EXPECT_EQ(plain_where_no_wider(plain), plain);
            for (std::size_t b = 0; b < a; ++b)
                EXPECT_EQ(keys[a] == keys[b], values[a] == values[b]) << keys[a] << " / " << keys[b];
        }
    }
}

FigureContext plane_context(const std::string& points, const std::vector<double>& values) {
    pack::EnginePack model = scripted_pack({input_spec("pts", "matrix", "points")}, {}, "best");
    engine::ComputeResult answer = engine::new_compute_result("SOLVED", "");
    answer.values.push_back({"best", parse_json(number_json(*std::max_element(values.begin(), values.end()))), ""});
    answer.values.push_back({"score", parse_json(list_json(values)), ""});
    return figure_context(model, "ie_shape", answer, {given("pts", points)}, std::nullopt);
}

// The drawing with every number written blanked out: where each text and
// mark stands, not what it says.
std::string layout_of(const std::string& body) {
    static const std::regex text(R"re(>[^<]*</text>)re");
    return std::regex_replace(body, text, "></text>");
}

// Values written in e-notation keep their widths when scaled by a power of
// ten: every label takes the place it had.
TEST(ValueTextConsistency, PlaneLabelsStandWhereTheyStoodWhenTheValuesAreScaled) {
    std::mt19937_64 rng(88104);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 30; ++round) {
        const int n = 5 + static_cast<int>(unit(rng) * 30);
        std::string points;
        std::vector<std::string> mantissas;
        const int digits = 2 + round % 8;
        for (int i = 0; i < n; ++i) {
            const double cx = round % 2 ? 50.0 : unit(rng) * 100.0;
            points += (i ? "; " : "") + pyfmt::format_sig(cx + unit(rng) * 10.0, 6) + " " +
                      pyfmt::format_sig(unit(rng) * 100.0, 6);
            mantissas.push_back(pyfmt::format_sig(1.0 + unit(rng) * 8.0, digits));
            if (mantissas.back().find('.') == std::string::npos) mantissas.back() += ".5";
        }
        const auto scaled = [&](int exponent) {
            std::vector<double> values;
            for (const std::string& m : mantissas) values.push_back(std::stod(m + "e" + std::to_string(exponent)));
            return values;
        };
        const auto first = plane_figure(plane_context(points, scaled(20)));
        ASSERT_TRUE(first);
        const int exponent = 21 + static_cast<int>(unit(rng) * 70);
        const auto second = plane_figure(plane_context(points, scaled(exponent)));
        ASSERT_TRUE(second);
        EXPECT_EQ(layout_of(first->body), layout_of(second->body)) << points << " at 1e20 and 1e" << exponent;
    }
}

// The bars of every choice of an input, whose answers are alike to their
// 4th to 12th digit: each bar, its line in the caption and, for the user's
// own choice, the label above write one text, no two choices' values alike.
TEST(ValueTextConsistency, ChoiceBarsWriteEachAnswerAsTheCaptionDoes) {
    std::mt19937_64 rng(88105);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::vector<std::string> choices{"fcfs", "spt", "lpt", "edd", "cr"};
    const pack::EnginePack model = scripted_pack({input_spec("rule", "choice", "Priority rule", choices)},
                                                 {output_spec("x", "Mean flow time")}, "x");
    for (int round = 0; round < 36; ++round) {
        const int digit = 4 + round % 9;
        const double base = std::pow(10.0, -3.0 + unit(rng) * 10.0);
        std::map<std::string, double> by_choice;
        for (const std::string& choice : choices)
            by_choice[choice] = unit(rng) < 0.25 && !by_choice.empty() ? by_choice.begin()->second
                                                                       : alike(base, digit, static_cast<int>(unit(rng) * 9));
        ScriptedSlot::reset([&](const engine::NamedInputs& inputs) {
            return computed({{"x", number_json(by_choice.at(text_of(inputs, "rule")))}});
        });
        const std::string users = choices[static_cast<std::size_t>(round) % choices.size()];
        const FigureContext context = scripted_context(model, {given("rule", users)});
        FigureRunner runner(model, "ie_shape", NO_TARGET, 400, std::nullopt, frozen_clock_hooks());
        runner.take_cached_steps(0);
        const auto draft = choice_bars_figure(runner, model, "ie_shape", context);
        if (!draft) continue;  // every choice alike
        SCOPED_TRACE(draft->caption);
        std::map<std::string, std::string> listed;  // choice -> its text in the caption
        for (const std::string& choice : choices) {
            const std::size_t at = draft->caption.find(" " + choice + ": ");
            ASSERT_NE(at, std::string::npos) << choice;
            std::string text = draft->caption.substr(at + choice.size() + 3);
            text = text.substr(0, text.find(';'));
            if (text.ends_with(".")) text.pop_back();
            listed[choice] = text;
        }
        for (const std::string& a : choices)
            for (const std::string& b : choices)
                EXPECT_EQ(listed[a] == listed[b], by_choice[a] == by_choice[b]) << a << " " << listed[a] << " / " << b << " " << listed[b];
        static const std::regex bar(R"re(<rect class="kop-b4?" x="([^"]*)" y="[^"]*" width="([^"]*)" height="[^"]*"/>)re");
        static const std::regex value(R"re(<text class="kop-bt" x="([^"]*)" y="[^"]*" text-anchor="middle">([^<]*)</text>)re");
        std::vector<std::pair<double, std::string>> labels;
        for (auto it = std::sregex_iterator(draft->body.begin(), draft->body.end(), value); it != std::sregex_iterator(); ++it)
            labels.emplace_back(std::stod((*it)[1]), (*it)[2]);
        std::size_t k = 0;
        for (auto it = std::sregex_iterator(draft->body.begin(), draft->body.end(), bar); it != std::sregex_iterator(); ++it, ++k) {
            const double centre = std::stod((*it)[1]) + (std::stod((*it)[2]) + 1.0) / 2.0;
            for (const auto& [x, text] : labels)
                if (std::fabs(x - centre) < 0.2) {
                    EXPECT_EQ(text, listed[choices[k]]) << "bar of " << choices[k];
                }
        }
        for (const auto& [name, text] : top_label_values(draft->body)) {
            if (name != "x") continue;
            if (text.starts_with(ROUNDED_MARK))
                EXPECT_TRUE(agree(text, listed[users])) << text << " above, " << listed[users] << " in the caption";
            else
                EXPECT_EQ(text, listed[users]) << "above the plot";
        }
    }
}

// The elements of a drawing as a sorted list, each point's label with it.
std::vector<std::string> elements_of(const std::string& body) {
    static const std::regex element(R"re(<(?:circle|text|line|rect|path)[^>]*>(?:[^<]*</text>)?)re");
    std::vector<std::string> elements;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), element); it != std::sregex_iterator(); ++it)
        elements.push_back((*it)[0]);
    std::sort(elements.begin(), elements.end());
    return elements;
}

// The rows of a plane figure's points in another order, each with its value:
// the same figure, element for element, once more values than colours label
// the points one by one.
TEST(ValueTextConsistency, PlanePointsInAnotherRowOrderDrawTheSameFigure) {
    std::mt19937_64 rng(88106);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 30; ++round) {
        const std::size_t n = 6 + static_cast<std::size_t>(unit(rng) * 30);
        std::vector<std::pair<std::string, double>> rows;
        std::vector<std::pair<double, double>> places;
        for (int c = 0; c < 3; ++c) places.emplace_back(unit(rng) * 100.0, unit(rng) * 100.0);
        for (std::size_t i = 0; i < n; ++i) {
            // A third of the points at one of three places, the rest anywhere.
            const bool together = unit(rng) < 0.33;
            const auto [x, y] = together ? places[i % 3] : std::pair{unit(rng) * 100.0, unit(rng) * 100.0};
            rows.emplace_back(pyfmt::format_sig(x, 6) + " " + pyfmt::format_sig(y, 6),
                              answer_reading(10.0 + 7.0 * static_cast<double>(i % (n - 2)) + unit(rng)));
        }
        const auto draw = [](const std::vector<std::pair<std::string, double>>& given) {
            std::string points;
            std::vector<double> values;
            for (const auto& [point, value] : given) {
                points += (points.empty() ? "" : "; ") + point;
                values.push_back(value);
            }
            return plane_figure(plane_context(points, values));
        };
        const auto first = draw(rows);
        std::shuffle(rows.begin(), rows.end(), rng);
        const auto second = draw(rows);
        ASSERT_TRUE(first && second);
        const std::vector<std::string> before = elements_of(first->body);
        const std::vector<std::string> after = elements_of(second->body);
        std::vector<std::string> moved;
        std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                      std::back_inserter(moved));
        EXPECT_TRUE(moved.empty()) << "round " << round << ": " << ::testing::PrintToString(moved);
    }
}

}  // namespace
}  // namespace ko::figures
