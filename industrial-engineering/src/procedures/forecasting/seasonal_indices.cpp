#include "procedures/forecasting/seasonal_indices.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "procedures/power_of_two_scale.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/list_value.h"

namespace ie::procedures {

namespace {

// The average of each season (column) over the years (rows).
std::vector<Val> season_averages_of(const Items& rows, const Val& years, const Val& seasons) {
    std::vector<Val> averages;
    for (std::int64_t k = 0; k < seasons.value().as_int(); ++k) {
        std::vector<Val> column;
        for (const Val& row : rows)
            column.push_back(item(row, k));
        averages.push_back(sum(list_of(std::move(column))) / years);
    }
    return averages;
}

// A validated number as a double.
double number(const Val& v) {
    return v.value().is(ko::py::Kind::Float) ? v.value().as_float()
                                             : static_cast<double>(v.value().as_int());
}

// The average of a season over the years as a float near 1 and the power of
// two that scales it back: its digits survive where the average itself falls
// below the normal range.
struct ScaledAverage {
    Val mantissa;
    int exponent = 0;
};

// The average of season k over the years, taken on the column brought near 1
// by a power of two.
ScaledAverage column_average(const Items& rows, std::int64_t k, const Val& years) {
    std::vector<double> column;
    for (const Val& row : rows)
        column.push_back(number(item(row, k)));
    const int e = magnitude_exponent(column);
    for (double& x : column)
        x = std::ldexp(x, -e);
    return {sum(Val(ko::py::new_float_list_value(column))) / years, e};
}

// The binary exponent of the largest |entry| of the validated rows.
int largest_entry_exponent(const Items& rows) {
    std::vector<double> entries;
    for (const Val& row : rows)
        for (const Val& x : items(row))
            entries.push_back(number(x));
    return magnitude_exponent(entries);
}

// The rows with every entry times 2^-k, as lists of floats.
Val scaled_rows(const Items& rows, int k) {
    std::vector<ko::py::RuntimeValue> scaled;
    for (const Val& row : rows) {
        std::vector<double> entries;
        for (const Val& x : items(row))
            entries.push_back(std::ldexp(number(x), -k));
        scaled.push_back(ko::py::new_float_list_value(entries));
    }
    return Val(ko::py::new_list_value(std::move(scaled)));
}

}  // namespace

RuntimeResult ie_seasonal_index(RuntimeValue data, RuntimeValue next_year_total) {
    InputChecks check;
    const Val m = check.matrix("data", data, 1, std::nullopt, 2, 366);
    if (check.failed()) return check.failure();

    const Items rows = items(m);
    const Val years = len(m);
    const Val seasons = len(rows[0]);
    const std::vector<Val> given_units = season_averages_of(rows, years, seasons);
    Val season_averages = list_of(given_units);
    // The mean of the season averages, not of all entries: the two can differ
    // in the last bits.
    Val overall = sum(season_averages) / seasons;
    // Column sums or their mean past the float range, or averages below its
    // normal range: the same steps on the data brought near 1 by one power of
    // two, from which the overall average and the indices (ratios, the same in
    // any units) are taken; each season average that left the range is taken
    // on its own column brought near 1, so that a small season beside a large
    // one keeps its digits.
    int k = 0;
    bool lost = lost_to_range({&overall});
    for (const Val& average : given_units)
        lost = lost || lost_to_range({&average});
    Val averages_in_units = season_averages;
    std::vector<ScaledAverage> own_scale;
    for (const Val& average : given_units)
        own_scale.push_back({average, 0});
    if (lost) {
        std::vector<Val> own_columns = given_units;
        for (std::size_t j = 0; j < own_columns.size(); ++j)
            if (lost_to_range({&given_units[j]})) {
                own_scale[j] = column_average(rows, static_cast<std::int64_t>(j), years);
                own_columns[j] = scaled_up(own_scale[j].mantissa, own_scale[j].exponent);
            }
        averages_in_units = list_of(std::move(own_columns));
        k = largest_entry_exponent(rows);
        season_averages = list_of(season_averages_of(items(scaled_rows(rows, k)), years, seasons));
        overall = sum(season_averages) / seasons;
    }
    if (!check.require(0 < overall, "the average demand must be positive")) return check.failure();

    std::vector<Val> index;
    for (const Val& average : items(season_averages))
        index.push_back(average / overall);
    const Val indices = list_of(std::move(index));

    std::optional<Val> forecasts;
    if (!next_year_total.is(ko::py::Kind::None)) {
        const Val T = check.nonnegative("next_year_total", next_year_total);
        std::vector<Val> seasonal;
        const Items index_of = items(indices);
        for (std::size_t j = 0; j < index_of.size(); ++j) {
            Val forecast = (T / seasons) * index_of[j];
            // An index below the normal range (a small season beside large
            // ones) keeps few digits, or none, and a share of the total can
            // leave the range before the index brings it back: the forecast
            // T average_j / (seasons overall) in long double, rounded once.
            // The average goes in near 1, as a subnormal average has already
            // lost the digits the forecast needs.
            const ScaledAverage& given = own_scale[j];
            const std::optional<double> total = exactly_double(T);
            const std::optional<double> average = exactly_double(given.mantissa);
            if (total && average && *total > 0.0 && *average != 0.0 &&
                left_normal_range({&index_of[j], &forecast}))
                forecast = narrow(
                    std::ldexp(wide(T) / wide(seasons) * wide(given.mantissa) / wide(overall),
                               given.exponent - k));
            seasonal.push_back(forecast);
        }
        forecasts = list_of(std::move(seasonal));
    }
    return finish({
        {"indices", indices},
        {"season_averages", averages_in_units},
        {"overall_average", scaled_up(overall, k)},
        {"forecasts", forecasts},
    });
}

}  // namespace ie::procedures
