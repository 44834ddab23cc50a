// Values by category as bars, grouped side by side per category, on a vertical
// value axis that always holds 0 unless the values span more than four decades.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/answer_label.h"

namespace ko::figures {

// One series; entry k belongs to category k, and may be absent or missing.
struct BarSeries {
    std::string name;
    std::vector<std::optional<double>> values;
};

// How the categories are named under their bars: every k-th where their
// names would crowd (numbered entries, like ticks), or every bar by its name,
// whole or cut between words so that no two read alike, else by a key.
enum class BarNaming { thinned, every_bar };

struct BarDrawing {
    std::string body;
    // Every bar named by its key "1", "2", ... (in two rows where one key is
    // wider than its slot), for the caption to resolve: the names did not fit.
    bool keyed = false;
    // The bars whose value label was left out, by category and series: it
    // would leave the view box, stand closer than a digit to another text or
    // reach over another bar's body, where it would read as that bar's value.
    struct LeftOut {
        std::size_t category;
        std::size_t series;
        bool operator==(const LeftOut&) const = default;
    };
    std::vector<LeftOut> values_left_out;
    // Whether the bars carry value labels at all: not where there are too
    // many bars for one over each.
    bool value_labels = false;
    // " Colours: ..." where the series legend was left out, for the caption.
    std::string colours;
};

// The texts a bar chart writes the values of its series with, over its bars
// and in its caption, series by series: no two different values alike, and a
// value two series share written alike in both.
[[nodiscard]] std::vector<std::vector<std::string>> bar_value_texts(const std::vector<BarSeries>& series);

// Every value of the series with its text from `bar_value_texts`: the texts
// the label above the bars writes them with.
[[nodiscard]] std::vector<WrittenValue> bar_written_values(const std::vector<BarSeries>& series);

[[nodiscard]] BarDrawing bar_drawing(const std::vector<std::string>& categories,
                                     const std::vector<BarSeries>& series,
                                     const std::vector<std::size_t>& highlights,
                                     std::string_view x_title, std::string_view y_title,
                                     std::string_view label, BarNaming naming);

// " Keys under the bars: 1 = a, 2 = b." for the names of keyed bars.
[[nodiscard]] std::string bar_keys_sentence(const std::vector<std::string>& names);

// The chart's elements with thinned names; empty when there is no category, no present value, or
// values that no axis can span (a range beyond the largest double).
// With one series and highlights, highlighted bars are accented and the
// others grey.
[[nodiscard]] std::string bar_chart(const std::vector<std::string>& categories,
                                    const std::vector<BarSeries>& series,
                                    const std::vector<std::size_t>& highlights,
                                    std::string_view x_title, std::string_view y_title,
                                    std::string_view label);

// One series with at most one category set apart (the user's own choice).
[[nodiscard]] std::string highlight_bar_chart(const std::vector<std::string>& categories,
                                              const BarSeries& series,
                                              std::optional<std::size_t> highlighted,
                                              std::string_view x_title, std::string_view y_title,
                                              std::string_view label);

}  // namespace ko::figures
