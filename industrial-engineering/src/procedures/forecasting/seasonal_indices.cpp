#include "procedures/forecasting/seasonal_indices.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

RuntimeResult ie_seasonal_index(RuntimeValue data, RuntimeValue next_year_total) {
    InputChecks check;
    const Val m = check.matrix("data", data, 1, std::nullopt, 2, 366);
    if (check.failed()) return check.failure();

    const Items rows = items(m);
    const Val years = len(m);
    const Val seasons = len(rows[0]);
    std::vector<Val> averages;
    for (std::int64_t k = 0; k < seasons.value().as_int(); ++k) {
        std::vector<Val> column;
        for (const Val& row : rows)
            column.push_back(item(row, k));
        averages.push_back(sum(list_of(std::move(column))) / years);
    }
    const Val season_averages = list_of(std::move(averages));
    // The mean of the season averages, not of all entries: the two can differ
    // in the last bits.
    const Val overall = sum(season_averages) / seasons;
    if (!check.require(0 < overall, "the average demand must be positive")) return check.failure();

    std::vector<Val> index;
    for (const Val& average : items(season_averages))
        index.push_back(average / overall);
    const Val indices = list_of(std::move(index));

    std::optional<Val> forecasts;
    if (!next_year_total.is(ko::py::Kind::None)) {
        const Val T = check.nonnegative("next_year_total", next_year_total);
        std::vector<Val> seasonal;
        for (const Val& index_k : items(indices))
            seasonal.push_back((T / seasons) * index_k);
        forecasts = list_of(std::move(seasonal));
    }
    return finish({
        {"indices", indices},
        {"season_averages", season_averages},
        {"overall_average", overall},
        {"forecasts", forecasts},
    });
}

}  // namespace ie::procedures
