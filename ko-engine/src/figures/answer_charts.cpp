/*
 * Turns finite numbers among the answer's rows into bar chart drafts. Both figure builders follow
 * one path: pick the rows or entries to draw, collect names and values in parallel lists, get one
 * text per value, then hand names, values and the top label to bar_drawing and write the caption
 * from the same texts. They return nothing when too little qualifies or the drawing comes back
 * empty. They read the context and keep no state between calls.
 */
#include "figures/answer_charts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "figures/answer_label.h"
#include "figures/answer_readers.h"
#include "figures/bar_chart.h"
#include "figures/figure_labels.h"
#include "figures/value_texts.h"
#include "unicode/case_mapping.h"

namespace ko::figures {

namespace {

constexpr std::size_t MAX_OBJECT_ENTRIES = 30;
constexpr std::size_t MAX_VALUE_BARS = 12;

// The finite numbers of an object output that the chart can draw, or nothing
// when the row is not such an output.
std::optional<std::vector<std::pair<std::string, double>>> object_entries(const AnswerRow& row,
                                                                         std::size_t m) {
    const json::Object* object = row.value.as_object();
    if (!object || (object->find("re") && object->find("im"))) return std::nullopt;
    // Bounds the member count before any value is read: with m = 3, an object of 2 members fails
    // here, while one of 4 members with only 2 finite numbers passes here and fails the test after
    // the loop.
    if (object->size() < m || object->size() > MAX_OBJECT_ENTRIES) return std::nullopt;
    std::vector<std::pair<std::string, double>> entries;
    for (const json::Member& member : *object)
        if (auto x = finite_number(member.value)) entries.emplace_back(member.key, *x);
    // The empty test matters when m is 0, which the size comparison alone would let through
    // without a bar.
    if (entries.empty() || entries.size() < m) return std::nullopt;
    return entries;
}

}  // namespace

std::string computed_title(std::string_view label) {
    const std::string t = cut_text(label, 70);
    const std::string lower = unicode::to_lower(t);
    if (lower.size() >= 4 && lower.starts_with("the ")) return capitalize_first(t) + ", as computed";
    return "The computed " + lower_first_word(t);
}

std::optional<FigureDraft> answer_chart_figure(const FigureContext& context, std::size_t m) {
    for (const AnswerRow& row : context.rows) {
        auto entries = object_entries(row, m);
        if (!entries) continue;
        std::vector<std::string> categories;
        BarSeries series{row.name, {}};
        for (const auto& [key, value] : *entries) {
            categories.push_back(key);
            series.values.emplace_back(value);
        }
        // One series goes in, so front() is its list of texts, and texts[k] belongs to
        // categories[k].
        const std::vector<std::string> texts = bar_value_texts({series}).front();
        std::string listed;
        for (std::size_t k = 0; k < categories.size(); ++k)
            listed += (listed.empty() ? "" : ", ") + categories[k] + " " + texts[k];
        const std::string label = output_title(context.rows, {std::nullopt, row.name});
        const std::string plain = strip_unit_suffix(label);
        BarDrawing drawing =
            bar_drawing(categories, {series}, {}, "", label,
                        label_above(context, bar_written_values({series})), BarNaming::every_bar);
        // The first row that qualifies decides: an empty drawing ends the search, and later rows
        // are not tried.
        if (drawing.body.empty()) return std::nullopt;
        std::string caption = capitalize_first(plain) + " for your inputs: " + listed + ".";
        if (drawing.keyed) caption += bar_keys_sentence(categories);
        return FigureDraft{computed_title(plain), std::move(drawing.body), std::move(caption)};
    }
    return std::nullopt;
}

std::optional<FigureDraft> answer_values_figure(const FigureContext& context, std::size_t m) {
    std::vector<const AnswerRow*> numeric;
    for (const AnswerRow& row : context.rows)
        if (finite_number(row.value)) numeric.push_back(&row);
    if (numeric.empty()) return std::nullopt;

    std::vector<const AnswerRow*> group;
    for (const AnswerRow* row : numeric) {
        std::vector<const AnswerRow*> same_unit;
        for (const AnswerRow* other : numeric)
            if (other->unit == row->unit) same_unit.push_back(other);
        // Strictly larger, so a tie keeps the earlier group: units kg, m, m, kg give two groups of
        // 2, and kg stays. A later row of a unit already gathered yields the same group again and
        // changes nothing.
        if (same_unit.size() > group.size()) group = std::move(same_unit);
    }
    const std::size_t c = group.size();
    if (c < m) return std::nullopt;
    // m was compared with the whole group, so 14 outputs with m = 13 pass and 12 bars are drawn.
    // The min keeps resize from growing a smaller group, which would add null pointers that the
    // loop below dereferences.
    group.resize(std::min(c, MAX_VALUE_BARS));

    std::vector<std::string> categories;
    BarSeries series;
    for (const AnswerRow* row : group) {
        categories.push_back(row->name);
        series.values.emplace_back(*finite_number(row->value));
    }
    // Each output reads one text over its bar, in the caption and above the plot.
    const std::vector<std::string> texts = bar_value_texts({series}).front();
    std::string listed;
    for (std::size_t k = 0; k < group.size(); ++k) {
        const AnswerRow& row = *group[k];
        listed += (listed.empty() ? "" : "; ") + row.name + " (" +
                  (row.meaning.empty() ? row.name : row.meaning) + ") = " + texts[k];
    }
    const std::string top = label_above(context, bar_written_values({series}));
    const std::string& unit = group.front()->unit;
    const std::string y_title = unit.empty() || unit == "1" ? "Value" : "Value (" + unit + ")";
    BarDrawing drawing = bar_drawing(categories, {series}, {}, "", y_title, top, BarNaming::every_bar);
    if (drawing.body.empty()) return std::nullopt;
    std::string keys = drawing.keyed ? bar_keys_sentence(categories) : std::string();
    std::string title =
        c == 1 ? computed_title(
                     strip_unit_suffix(output_title(context.rows, {std::nullopt, group.front()->name})))
               : "The computed values side by side";
    return FigureDraft{std::move(title), std::move(drawing.body),
                       std::string(c == 1 ? "The answer" : "Every answer of one unit") +
                           " for your inputs: " + listed + "." + keys};
}

}  // namespace ko::figures
