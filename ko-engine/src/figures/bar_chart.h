// Values by category as bars, grouped side by side per category, on a vertical
// value axis that always holds 0 unless the values span more than four decades.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ko::figures {

// One series; entry k belongs to category k, and may be absent or missing.
struct BarSeries {
    std::string name;
    std::vector<std::optional<double>> values;
};

// The chart's elements; empty when there is no category, no present value, or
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
