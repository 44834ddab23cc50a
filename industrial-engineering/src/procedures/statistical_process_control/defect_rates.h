// Defect rates and yield: defects per unit, per opportunity and per million
// opportunities with the short-term sigma level, and the rolled throughput
// yield of a chain of steps. Defect counts are numbers, not integers: a
// fractional count is accepted. Every output is a float.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// dpmo, dpu, dpo, yield, sigma_level (the normal quantile of 1 - DPO plus the
// conventional 1.5 sigma shift); "defects per opportunity must lie strictly
// between 0 and 1" for no defects or as many as opportunities.
[[nodiscard]] ko::py::RuntimeResult ie_dpmo_sigma_level(ko::py::RuntimeValue defects,
                                                        ko::py::RuntimeValue units,
                                                        ko::py::RuntimeValue opportunities);

// rty (the product of the step yields), normalized_yield (its geometric mean
// per step), total_dpu (-ln RTY); 1 to 200 yields, each in (0, 1]. A product
// below the normal range is taken from the sum of the logarithms (rty then
// 0.0 or subnormal, the other two with all their digits).
[[nodiscard]] ko::py::RuntimeResult ie_rolled_throughput_yield(ko::py::RuntimeValue yields);

}  // namespace ie::procedures
