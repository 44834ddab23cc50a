// Seasonal indices by the average method, from a demand table with one row per
// year and one column per season (month, quarter).
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// indices (each season's average over the overall average), season_averages,
// overall_average (the mean of the season averages) and, only when
// next_year_total is not None, forecasts (total / seasons x index), the total
// checked after everything else. 2 to 366 seasons; Value "the average demand
// must be positive" unless 0 < overall_average.
[[nodiscard]] ko::py::RuntimeResult ie_seasonal_index(ko::py::RuntimeValue data,
                                                      ko::py::RuntimeValue next_year_total);

}  // namespace ie::procedures
